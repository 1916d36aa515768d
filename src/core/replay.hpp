// A replay: everything a game of one level is made of, so that it can be played again step for
// step anywhere. The game is a pure function of its seed and its inputs, so a replay holds
// nothing else: the seed, the mode, the level (and the layout it was played on, when it was not
// the shipped one), the rules version, how many steps were played, and the inputs by step as an
// input script of the driver has them (touches, held touches, the back key, keys, typed text).
//
// Binary form, every number an unsigned LEB128 varint unless said otherwise:
//   "BRV" and the format (1 byte, 1)        rules version          seed
//   mode (1 byte: 1 arcade, 2 relax)        level (1 to 50)        flags (1 byte, below)
//   [layout: its length, then its text]     steps played
//   events, each: steps since the last event (the first: since step 0), its kind (1 byte), then
//     press: x, y        hold: x, y, steps held        back: nothing
//     key: the key (1 byte)                 text: its length, then the characters
//     x and y are zigzag varints when both are whole numbers within a million; otherwise the
//     kind has bit 4 set and they follow as two 8-byte IEEE doubles, little-endian; a press on
//     a column's centre (x = 24 + 48 k) at the y of the touch before is the kind byte alone,
//     its top bit set and k in its low four bits
//   CRC-32 (IEEE) of every byte before it, 4 bytes little-endian.
// Flags: bit 0 a layout follows, bit 1 the advert service never loaded (--no-ads), bit 2 fewer
// flashes, bits 3 and 4 the game speed (0: the mode's own push timer, 1: twice its period, 2: four
// times, 3: off). A won level takes a few hundred bytes; the text form is the binary in URL-safe
// base64 with no padding, the form a link carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input.hpp"

namespace brelvonda {

struct ReplayEvent {
  enum class Type : std::uint8_t { press = 0, hold = 1, back = 2, key = 3, text = 4 };
  long long step = 1;
  Type type = Type::press;
  double x = 0, y = 0;
  long long length = 1;  // steps a hold lasts
  rt::Key key = rt::Key::confirm;
  std::string text = {};  // printable, without a space or a '#', as a script types it
};

struct Replay {
  unsigned rules = 0;
  std::uint64_t seed = 0;
  bool relax = false;
  int level = 1;
  bool has_layout = false;
  std::string layout;  // the layout file's text, when the level was played on another layout
  bool no_ads = false;
  bool reduced_flashes = false;
  double game_speed = 1;  // the push timer's, as the record keeps it: 1, 2, 4, or 0 for off
  long long steps = 0;
  std::vector<ReplayEvent> events;  // in step order
};

// The most steps a replay may hold: about a day of play at 60 steps a second, so that no file
// can keep the player busy for ever.
inline constexpr long long replay_most_steps = 24LL * 60 * 60 * 60;

std::string encode_replay(const Replay& replay);
// The bytes with their check after them: what the writer does last (and the fuzzer, to reach
// past the check).
std::string seal_replay(std::string body);
// False with the reason when the bytes are not a whole, unchanged replay of a format this build
// reads. A replay of another rules version is read (its rules field says which); the caller
// decides what to do with it.
bool decode_replay(const std::string& bytes, Replay& out, std::string& why);

// The URL-safe text form, and back. Reading takes the text alone or anything that ends in
// "#replay=TEXT" (a shared link), with spaces and line ends around it.
std::string replay_text(const std::string& bytes);
bool replay_from_text(const std::string& text, std::string& bytes, std::string& why);
// Either form, as a file holds it: the binary form begins with "BRV". The bytes are those of the
// binary form, not yet read.
bool replay_bytes(const std::string& contents, std::string& bytes, std::string& why);
bool replay_from_file_text(const std::string& contents, Replay& out, std::string& why);

}  // namespace brelvonda
