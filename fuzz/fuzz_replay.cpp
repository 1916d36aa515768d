// The replay's reader on any bytes, in either form and with a right check put after them so
// that the reader's every field is reached: it never crashes, and a replay it takes is written
// again to bytes that read back to the same replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  brelvonda::Replay replay;
  std::string why;
  brelvonda::replay_from_file_text(bytes, replay, why);
  if (!brelvonda::decode_replay(brelvonda::seal_replay(bytes), replay, why)) return 0;
  const std::string written = brelvonda::encode_replay(replay);
  brelvonda::Replay again;
  if (!brelvonda::decode_replay(written, again, why) ||
      brelvonda::encode_replay(again) != written || again.events.size() != replay.events.size()) {
    __builtin_trap();
  }
  return 0;
}
