// The save folder on a machine with a file system: reads that tell a missing file from one that
// cannot be read, and saves that never tear, never follow a planted link and never replace
// anything but a regular file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_file.hpp"
#include "platform/storage.hpp"

namespace rt {

namespace {

std::string failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

// Make the folder and its parents; true when it exists afterwards.
bool make_folders(const std::string& folder) {
  if (folder.empty()) return true;
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      const std::string part = folder.substr(0, i);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

// Temporary files a save that was cut short left behind. Only the holder of the lock writes
// one, so while the lock is held every one of them is stale.
void remove_stale_temps(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = temp_prefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    if (file.compare(0, prefix.size(), prefix) != 0) continue;
    std::string path = folder.empty() ? std::string() : folder + "/";
    path += file;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

bool sync_folder(const std::string& folder, std::string& why) {
  const std::string path = folder.empty() ? "." : folder;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = failure(path, errno);
    return false;
  }
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot
  const int error = errno;
  ::close(fd);
  if (!synced) why = failure(path, error);
  return synced;
}

}  // namespace

FolderStorage::~FolderStorage() {
  for (const auto& [name, held] : locks_)
    ::close(held.fd);
}

void FolderStorage::lock(const std::string& name) {
  if (auto held = locks_.find(name); held != locks_.end()) {
    ++held->second.depth;
    return;
  }
  make_folders(folder_);
  const std::string path = path_of(name) + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // Without a lock file (a folder that cannot be written) the access goes on unguarded; its
  // save fails on its own and says why.
  if (fd < 0) return;
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  locks_[name] = {fd, 1};
}

void FolderStorage::unlock(const std::string& name) {
  const auto held = locks_.find(name);
  if (held == locks_.end() || --held->second.depth > 0) return;
  ::close(held->second.fd);  // closing the only descriptor releases the lock
  locks_.erase(held);
}

Storage::Loaded FolderStorage::load(const std::string& name) {
  const std::string path = path_of(name);
  // No-follow and non-blocking: a link or a pipe at the name is not read (nor waited on).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    if (errno == ELOOP) return {Found::unreadable, {}, path + ": a link, not a regular file"};
    return {Found::unreadable, {}, failure(path, errno)};
  }
  Loaded out;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    out = {Found::unreadable, {}, failure(path, errno)};
  } else if (!S_ISREG(info.st_mode)) {
    out = {Found::unreadable, {}, path + ": not a regular file"};
  } else {
    out.found = Found::text;
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out = {Found::unreadable, {}, failure(path, errno)};
        break;
      }
      if (n == 0) break;
      out.text.append(buffer, std::size_t(n));
    }
  }
  ::close(fd);
  return out;
}

bool FolderStorage::save(const std::string& name, const std::string& text, std::string& why) {
  if (!make_folders(folder_)) {
    why = failure(folder_, errno);
    return false;
  }
  const std::string target = path_of(name);
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      why = target + ": not a regular file";
      return false;
    }
  } else if (errno != ENOENT) {
    why = failure(target, errno);
    return false;
  }
  if (locks_.count(name)) remove_stale_temps(folder_, name);
  std::string temp;
  const int fd = create_temp_beside(target, temp);
  if (fd < 0) {
    why = failure(temp, errno);
    return false;
  }
  bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    why = failure(temp, error);
    return false;
  }
  if (fail_before_rename) {
    why = target + ": stopped before the rename";
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    why = failure(target, errno);
    ::unlink(temp.c_str());
    return false;
  }
  return sync_folder(folder_, why);
}

}  // namespace rt
