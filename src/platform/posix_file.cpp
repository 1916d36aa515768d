/*
 * Writes whole strings to descriptors and creates uniquely named temporary files, leaving the
 * cause of a failure in errno; the caller owns the descriptor and the file it gets.
 */
#include "platform/posix_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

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
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = temp_prefix(target) + std::to_string(::getpid()) + "." + std::to_string(serial++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is worth another try, with the next serial; after 100 of them errno is
    // still EEXIST.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace rt
