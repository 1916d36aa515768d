#include "app/session.hpp"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "art/assets.hpp"
#include "root/game.hpp"
#include "root/rooms.hpp"

namespace app {

bool read_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool write_file_atomically(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool open_session(const DriverOptions& o, Session& s, std::string& error,
                  std::unique_ptr<rt::Storage> storage) {
  if (storage) {
    s.storage = std::move(storage);
  } else {
    const std::string save_dir =
        o.save_dir.empty() ? rt::default_save_folder("brelvonda") : o.save_dir;
    s.storage = std::make_unique<rt::FolderStorage>(save_dir);
  }

  rt::WorldConfig config = art::world_config();
  config.seed =
      o.seed
          ? *o.seed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  config.storage = s.storage.get();
  config.mute = o.mute;
  config.no_ads = o.no_ads;
  s.trace = std::make_unique<rt::Trace>();
  config.trace = s.trace.get();
  s.world = std::make_unique<rt::World>(config);
  s.world->set_reduced_flashes(o.reduced_flashes);

  brelvonda::Options game;
  game.start_room = o.start;
  if (o.mode == "arcade") game.mode = 1;
  if (o.mode == "relax") game.mode = 1.5;
  s.first_room = brelvonda::install(*s.world, game);

  if (!o.start.empty() && !s.world->has_room(o.start)) {
    error = "--start: there is no room \"" + o.start + "\"";
    return false;
  }
  if (!o.layout.empty()) {
    std::string text;
    if (!read_file(o.layout, text)) {
      error = o.layout + ": cannot read the layout file";
      return false;
    }
    brelvonda::RoomLayout layout;
    if (!brelvonda::read_room_layout(*s.world, text, o.layout, layout, error)) return false;
    if (!brelvonda::replace_room_layout(*s.world, o.start, layout, error)) return false;
  }
  if (!o.trace.empty()) {
    s.trace_file.open(o.trace, std::ios::binary | std::ios::trunc);
    if (!s.trace_file) {
      error = o.trace + ": cannot write the trace file";
      return false;
    }
    s.trace->set_output(&s.trace_file);
  }
  return true;
}

}  // namespace app
