#include "platform/posix_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

namespace rt {

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is chosen here to keep the caller from
      // reporting a stale value.
      if (n == 0) errno = EIO;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

std::string temp_prefix(const std::string& target) {
  return target + ".tmp.";
}

int create_temp_beside(const std::string& target, std::string& temp) {
  // Unique within the process (two worlds may save at once); the PID makes it unique beside.
  static std::atomic<unsigned> serial{0};
  // A long file name leaves no room for the numbers: its start stands for it in the temporary
  // name, which stays within the longest name a folder takes.
  const std::size_t slash = target.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string numbers = std::to_string(::getpid()) + "." + std::to_string(serial++);
    const std::size_t room = NAME_MAX - std::string(".tmp.").size() - numbers.size();
    std::string start = target;
    if (target.size() - base > room) start = target.substr(0, base + room);
    temp = temp_prefix(start) + numbers;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace rt
