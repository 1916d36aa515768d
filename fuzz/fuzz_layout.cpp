// The room layout reader on any text: it accepts a layout or says what is wrong, and a layout it
// accepts can be given to a level room.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "art/assets.hpp"
#include "levels/room_layout.hpp"
#include "root/game.hpp"
#include "root/rooms.hpp"

namespace {

rt::World& world() {
  static const std::unique_ptr<rt::World> w = [] {
    auto made = std::make_unique<rt::World>(art::world_config());
    brelvonda::install(*made, {});
    return made;
  }();
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  brelvonda::RoomLayout layout;
  std::string error;
  if (!brelvonda::read_room_layout(world(), text, "fuzz.txt", layout, error)) {
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
  }
  if (!brelvonda::replace_room_layout(world(), "room_nivel_1", layout, error)) std::abort();
  return 0;
}
