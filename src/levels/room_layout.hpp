// Room layout files turned into the pieces a room makes.
#pragma once

#include <string>
#include <vector>

#include "platform/layout_file.hpp"
#include "platform/room.hpp"

namespace rt {
class World;
}

namespace brelvonda {

// Every piece letter of the layout files.
inline constexpr const char* piece_letters = "oBRMHTSWwLDXV";

// The kind name of a piece letter, or nullptr.
const char* kind_of_letter(char letter);

struct RoomLayout {
  rt::ParsedLayout parsed;
  std::vector<rt::LayoutItem> pieces;  // row by row, left to right
};

// Parse and check a layout file: letters, cell counts, wormhole and laser pairs. False with
// "file:line: problem" in error.
bool read_room_layout(rt::World& world, const std::string& text, const std::string& file,
                      RoomLayout& out, std::string& error);

}  // namespace brelvonda
