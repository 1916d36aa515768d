/*
 * Builds the session a run plays in, and does the driver's file reading and writing. open_session
 * goes in order: storage, world, game rooms, checks of the start room, layout, trace file. A
 * failure at any stage returns false with a message and leaves the session partly filled, so it
 * must not be played. The world is not started here; the caller does that with first_room. After
 * the run, finish_trace tells whether the trace reached its file.
 */
#include "app/session.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "art/assets.hpp"
#include "bot/hint.hpp"
#include "core/state.hpp"
#include "core/values.hpp"
#include "platform/posix_file.hpp"
#include "root/game.hpp"
#include "root/rooms.hpp"

namespace app {

bool read_input_file(const std::string& path, long long largest, std::string& text,
                     std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + (errno == ENAMETOOLONG ? "the name is too long" : std::strerror(errno));
    return false;
  }
  // The open descriptor is examined, not the path, so the answer is about the very file that will
  // be read. A directory can be opened for reading too, and a device might never end, hence the
  // check of the kind.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
    error = path + ": not a regular file or a pipe";
    ::close(fd);
    return false;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal arriving before any data is no error, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Counted while reading, because a pipe has no size to ask for beforehand. The test comes
    // before the append, so the text never exceeds the limit; a file of exactly that size is
    // taken.
    if (static_cast<long long>(text.size()) + n > largest) {
      error = path + ": more than " + std::to_string(largest / (1 << 20)) +
              " MiB, larger than any file the driver takes";
      ::close(fd);
      return false;
    }
    text.append(buffer, std::size_t(n));
  }
  ::close(fd);
  return true;
}

bool check_save_folder(const std::string& folder, std::string& error) {
  // The longest name the saves make in it: the lock file, or a temporary file with its numbers.
  const std::size_t longest =
      folder.size() + std::string("/brelvonda.ini.tmp.4294967295.4294967295").size();
  // PATH_MAX includes the closing null character, so a length equal to it is already too long. The
  // added name has 40 characters: where PATH_MAX is 4096, a folder of 4055 gives 4095 and passes,
  // and one of 4056 is refused.
  if (longest >= PATH_MAX) {
    error = "--save-dir: the folder's name is too long (" + std::to_string(folder.size()) +
            " characters; the files in it need at most " + std::to_string(PATH_MAX - 1) + ")";
    return false;
  }
  std::size_t start = 0;
  // Walks the parts between slashes. Empty parts, from a leading or doubled slash, have length 0
  // and pass. NAME_MAX does not count the null character, so a part of exactly that length is
  // allowed.
  while (start < folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    if (end - start > NAME_MAX) {
      error = "--save-dir: a folder in it has a name longer than " + std::to_string(NAME_MAX) +
              " characters";
      return false;
    }
    start = end + 1;
  }
  return true;
}

namespace {
bool write_straight(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = rt::write_all(fd, text);
  // The close stands first so that it happens even after a failed write. Its result counts as
  // well, since some file systems report a write error only then.
  return ::close(fd) == 0 && written;
}

// The old file stays whole until the rename, which swaps in the finished one in a single step. The
// temporary file lies beside the target because rename does not work across file systems. If any
// stage fails it is removed.
bool write_through_temp(const std::string& path, const std::string& text) {
  std::string temp;
  const int fd = rt::create_temp_beside(path, temp);
  if (fd < 0) return false;
  const bool written = rt::write_all(fd, text);
  if (::close(fd) == 0 && written && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}
}  // namespace

// Only a regular file (or a new one) is replaced through a temporary file: renaming over a device
// would put a plain file in its place, and over a link would cut the link instead of writing
// where it leads.
bool write_output_file(const std::string& path, const std::string& text) {
  struct stat info {};
  // lstat looks at a link itself and not at its target, so a link is seen as one here and written
  // through below. Failures other than a missing file, such as a folder that may not be searched,
  // are refused.
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT && write_through_temp(path, text);
  }
  if (S_ISREG(info.st_mode)) return write_through_temp(path, text);
  return write_straight(path, text);
}

bool open_session(const DriverOptions& o, Session& s, std::string& error,
                  std::unique_ptr<rt::Storage> storage) {
  // A storage handed in is used as it is: no folder is checked and no reporter is set on it.
  if (storage) {
    s.storage = std::move(storage);
  } else {
    const std::string save_dir =
        o.save_dir.empty() ? rt::default_save_folder("brelvonda") : o.save_dir;
    if (!check_save_folder(save_dir, error)) return false;
    s.storage = std::make_unique<rt::FolderStorage>(save_dir);
    s.storage->report = [](const std::string& message) {
      std::cerr << "brelvonda: " << message << "\n";
    };
  }

  rt::WorldConfig config = art::world_config();
  // The seed is kept in the session as well as in the world's config, so that a run seeded from
  // the clock can still be recorded and repeated.
  s.seed = config.seed =
      o.seed
          ? *o.seed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // The config carries plain pointers to the storage and the trace, while the session owns both.
  // They have to live as long as the world that uses them.
  config.storage = s.storage.get();
  config.mute = o.mute;
  config.no_ads = o.no_ads;
  s.trace = std::make_unique<rt::Trace>();
  config.trace = s.trace.get();
  s.world = std::make_unique<rt::World>(config);
  s.world->set_reduced_flashes(o.reduced_flashes);

  brelvonda::Options game;
  game.start_room = o.start;
  if (o.mode == "arcade") game.mode = brelvonda::Mode::arcade;
  if (o.mode == "relax") game.mode = brelvonda::Mode::relax;
  game.game_speed = o.game_speed;
  // Has to come before the checks of the start room, which ask the world for its rooms and compare
  // with the name returned here.
  s.first_room = brelvonda::install(*s.world, game);
  brelvonda::globals(*s.world).hooks.hint = &bot::hint_for;

  if (!o.start.empty() && !s.world->has_room(o.start)) {
    error = "--start: there is no room \"" + o.start + "\"";
    return false;
  }
  // Start-up runs before the start room opens; opened again, it would start up every step.
  if (o.start == s.first_room) {
    error = "--start: " + o.start + " is the start-up room, which runs before any start room";
    return false;
  }
  if (!o.layout.empty() || o.layout_text) {
    std::string text;
    // A text given directly wins over a file name, and the file is then not read.
    if (o.layout_text) {
      text = *o.layout_text;
    } else if (!read_input_file(o.layout, largest_input, text, error)) {
      error = "--layout: " + error;
      return false;
    }
    brelvonda::RoomLayout layout;
    const std::string name = o.layout_text ? "the replay's layout" : o.layout;
    if (!brelvonda::read_room_layout(*s.world, text, name, layout, error)) return false;
    if (!brelvonda::replace_room_layout(*s.world, o.start, layout, error)) return false;
    // The text is kept as it was read, since run_replay copies it into the replay.
    s.layout = std::move(text);
  }
  // Opened last because opening empties the file: a refused start room or layout leaves an earlier
  // trace as it was.
  if (!o.trace.empty()) {
    s.trace_file.open(o.trace, std::ios::binary | std::ios::trunc);
    if (!s.trace_file) {
      error = o.trace + ": cannot write the trace file";
      return false;
    }
    s.trace->set_output(&s.trace_file);
    s.trace_path = o.trace;
  }
  return true;
}

bool finish_trace(Session& s) {
  if (!s.trace_file.is_open()) return true;
  s.trace_file.flush();
  // Taken after the flush, so that errors of buffered data show, and before the close, which can
  // fail on its own and is checked separately.
  const bool written = s.trace_file.good();
  s.trace_file.close();
  if (written && !s.trace_file.fail()) return true;
  std::cerr << "brelvonda: " << s.trace_path << ": cannot write the trace file\n";
  return false;
}

}  // namespace app
