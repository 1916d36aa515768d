#include "platform/storage.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rt {

std::optional<std::string> MemoryStorage::read(const std::string& name) {
  const auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  return found->second;
}

bool MemoryStorage::write(const std::string& name, const std::string& text) {
  files[name] = text;
  return true;
}

std::string FolderStorage::path_of(const std::string& name) const {
  return folder_.empty() ? name : folder_ + "/" + name;
}

std::optional<std::string> FolderStorage::read(const std::string& name) {
  std::ifstream in(path_of(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifndef __EMSCRIPTEN__
namespace {
// Make the folder and its parents; true when it exists afterwards.
bool make_folders(const std::string& folder) {
  if (folder.empty()) return true;
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      const std::string part = folder.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}
}  // namespace

bool FolderStorage::write(const std::string& name, const std::string& text) {
  if (!make_folders(folder_)) return false;
  const std::string target = path_of(name);
  const std::string temp = target + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      std::remove(temp.c_str());
      return false;
    }
    done += std::size_t(n);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced) {
    std::remove(temp.c_str());
    return false;
  }
  if (fail_before_rename) return false;
  return std::rename(temp.c_str(), target.c_str()) == 0;
}
#else
bool FolderStorage::write(const std::string& name, const std::string& text) {
  const std::string target = path_of(name);
  const std::string temp = target + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
  }
  return std::rename(temp.c_str(), target.c_str()) == 0;
}
#endif

std::string default_save_folder(const std::string& game) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/" + game;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/" + game;
  }
  return game;
}

}  // namespace rt
