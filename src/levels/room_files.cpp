/*
 * Looks a room up by comparing names one after another; the stored size sets the text's length, so
 * no closing zero is needed.
 */
#include "levels/room_files.hpp"

namespace brelvonda {

std::string embedded_room_text(const std::string& name) {
  for (const auto& f : embedded_room_files()) {
    if (name == f.name) return std::string(reinterpret_cast<const char*>(f.bytes), f.size);
  }
  return {};
}

}  // namespace brelvonda
