// The save folder on a machine with a file system: reads that tell a missing file from one that
// cannot be read, and saves that never tear, never follow a planted link and never replace
// anything but a regular file.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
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

// Whether the temporary file NAME.tmp.PID.N may still be written by a running process: its PID
// is that of a process that is alive (or the name holds no PID).
bool writer_may_live(const std::string& rest) {
  char* end = nullptr;
  const long pid = std::strtol(rest.c_str(), &end, 10);
  if (end == rest.c_str() || *end != '.' || pid <= 0) return true;
  if (pid == long(::getpid())) return false;  // this process writes none outside a save
  return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// Temporary files a save that was cut short left behind. Only the holder of the lock writes
// one, so while the lock is held every one of them is stale; without the lock only those whose
// process has ended are.
void remove_stale_temps(const std::string& folder, const std::string& name, bool locked) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = temp_prefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    if (file.compare(0, prefix.size(), prefix) != 0) continue;
    if (!locked && writer_may_live(file.substr(prefix.size()))) continue;
    std::string path = folder.empty() ? std::string() : folder + "/";
    path += file;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// Open the lock file: never through a link, only a regular file, for writing or (a file that
// another user made, which this one may only read) for reading, which locks as well. -1 when
// it cannot serve as a lock; why is then set when something stands at its name that is no
// usable lock (a folder that cannot be written, and so has none, fails its saves on its own).
int open_lock_file(const std::string& path, std::string& why) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) {
    const int error = errno;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return -1;  // none there, and none can be made
    if (S_ISLNK(info.st_mode)) {
      why = path + ": a link, not a regular file";
    } else if (S_ISDIR(info.st_mode)) {
      why = path + ": a folder, not a regular file";
    } else {
      why = failure(path, error);
    }
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = path + ": not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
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

// Set on the saving thread, which must never wait for itself.
thread_local bool on_saving_thread = false;

}  // namespace

FolderStorage::~FolderStorage() {
  flush();
  {
    std::lock_guard<std::mutex> hold(jobs_mutex_);
    stopping_ = true;
  }
  jobs_changed_.notify_all();
  if (writer_.joinable()) writer_.join();
  for (const auto& [name, held] : locks_) {
    if (held.fd >= 0) ::close(held.fd);
  }
}

void FolderStorage::submit(const std::string& name, Edit edit) {
  {
    std::lock_guard<std::mutex> hold(jobs_mutex_);
    jobs_.push_back({name, std::move(edit)});
    if (!writer_.joinable()) writer_ = std::thread([this] { write_in_turn(); });
  }
  jobs_changed_.notify_all();
}

void FolderStorage::flush() {
  if (on_saving_thread) return;
  std::unique_lock<std::mutex> hold(jobs_mutex_);
  jobs_changed_.wait(hold, [this] { return jobs_.empty() && !writing_; });
}

// The saving thread: takes every edit waiting for the first waiting file and stores them in one
// access, so that saves asked for faster than the disk keeps up cost one write, not many.
void FolderStorage::write_in_turn() {
  on_saving_thread = true;
  std::unique_lock<std::mutex> hold(jobs_mutex_);
  for (;;) {
    jobs_changed_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    const std::string name = jobs_.front().name;
    std::vector<Edit> edits;
    while (!jobs_.empty() && jobs_.front().name == name) {
      edits.push_back(std::move(jobs_.front().edit));
      jobs_.pop_front();
    }
    writing_ = true;
    hold.unlock();
    run(name, edits);
    hold.lock();
    writing_ = false;
    jobs_changed_.notify_all();
  }
}

void FolderStorage::lock(const std::string& name) {
  // A direct access keeps its place after the edits submitted before it.
  flush();
  access_.lock();
  if (auto held = locks_.find(name); held != locks_.end()) {
    ++held->second.depth;
    return;
  }
  // The folder is made by the saves, on their thread: a start-up on a disk that does not answer
  // must not wait for it. A look into a folder that is not there yet finds no file to lock.
  if (on_saving_thread) make_folders(folder_);
  std::string why;
  int fd = open_lock_file(path_of(name) + ".lock", why);
  if (fd < 0) {
    // Saves stay whole without the lock (each one replaces the file at once); what is lost is
    // the order between two copies of the game, which the player should hear of once. A folder
    // that cannot be written at all fails its save on its own and says why.
    if (!lock_reported_ && !why.empty()) {
      lock_reported_ = true;
      warn("cannot lock the saved progress (" + why +
           "); saving goes on, but two copies of the game running at once may undo each "
           "other's progress");
    }
  } else if (!take_lock(fd)) {
    // Start-up waited a second for another copy's save: it reads the file as it stands (a save
    // replaces it whole, so it is the old text or the new), and its own saves wait their turn.
    ::close(fd);
    fd = -1;
  }
  locks_[name] = {fd, 1};
}

// A lock another copy holds for more than a second (a save to a slow disk, a copy stopped in a
// debugger) is said once. The saving thread waits for it as long as it takes; a direct access
// (start-up's read) goes on without it after that second: false.
bool FolderStorage::take_lock(int fd) {
  using clock = std::chrono::steady_clock;
  const auto since = clock::now();
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;  // a lock this file system cannot take: go on
    if (clock::now() - since >= std::chrono::seconds(1)) {
      if (!wait_reported_.exchange(true)) {
        warn("waiting for another copy of the game to finish saving");
      }
      if (!on_saving_thread) return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void FolderStorage::unlock(const std::string& name) {
  const auto held = locks_.find(name);
  if (held != locks_.end() && --held->second.depth == 0) {
    if (held->second.fd >= 0) ::close(held->second.fd);  // closing it releases the lock
    locks_.erase(held);
  }
  access_.unlock();
}

std::optional<std::string> FolderStorage::look(const std::string& name, std::string& why) {
  flush();  // after this copy's own saves
  Loaded loaded = load(name);
  why = loaded.why;
  if (loaded.found == Found::text) return std::move(loaded.text);
  return std::nullopt;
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
  } else if (info.st_size > largest_file) {
    out = {Found::unreadable,
           {},
           path + ": " + std::to_string(info.st_size) +
               " bytes, more than saved progress ever holds (" + std::to_string(largest_file) +
               ")"};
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
  if (const auto held = locks_.find(name); held != locks_.end()) {
    remove_stale_temps(folder_, name, held->second.fd >= 0);
  }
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
