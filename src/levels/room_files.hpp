// The room layout files of rooms/, embedded into the program at build time.
#pragma once

#include <string>
#include <vector>

namespace brelvonda {

struct EmbeddedRoomFile {
  const char* name;  // the room's name, e.g. "room_nivel_1"
  const unsigned char* bytes;
  unsigned long size;
};

const std::vector<EmbeddedRoomFile>& embedded_room_files();

// The text of rooms/<name>.txt, or empty when there is none.
std::string embedded_room_text(const std::string& name);

}  // namespace brelvonda
