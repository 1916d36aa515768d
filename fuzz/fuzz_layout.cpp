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

// The world and its art are made before the first input, so that the time an input may take
// (scripts/fuzz.sh gives each ten seconds) is the reader's alone: made with the first input,
// on a busy machine, they alone took longer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world();
  return 0;
}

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
