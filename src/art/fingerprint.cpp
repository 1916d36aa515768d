/*
 * Hashes a whole bank in id order into one number, printed as 16 hex digits. Each call starts a
 * fresh Fnv, and the order in which values are fed is part of the result.
 */
#include "art/fingerprint.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace art {

namespace {
// FNV-1a, 64 bits: fast, and any changed byte changes it.
class Fnv {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      h_ ^= bytes[i];
      h_ *= 1099511628211ull;
    }
  }
  // The closing zero byte is hashed too, so "ab" then "c" differs from "a" then "bc".
  void add(const std::string& s) { add(s.data(), s.size() + 1); }
  void add(std::int64_t v) { add(&v, sizeof v); }
  std::string hex() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
    return out;
  }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};
}  // namespace

std::string looks_fingerprint(const rt::SpriteBank& sprites) {
  Fnv f;
  for (int id = 0; id < sprites.size(); ++id) {
    const rt::Sprite& s = sprites.get(id);
    f.add(s.name);
    for (const rt::Image& frame : s.frames) {
      // Without the sizes, a 2 x 8 frame and a 4 x 4 frame with the same pixels would hash alike.
      f.add(std::int64_t(frame.width));
      f.add(std::int64_t(frame.height));
      f.add(frame.pixels.data(), frame.pixels.size() * sizeof(frame.pixels[0]));
    }
  }
  return f.hex();
}

std::string sounds_fingerprint(const rt::SoundBank& sounds) {
  Fnv f;
  for (int id = 0; id < sounds.size(); ++id) {
    const rt::Sound& s = sounds.get(id);
    f.add(s.name);
    f.add(std::int64_t(s.length_steps));
    f.add(s.samples.data(), s.samples.size() * sizeof(float));
  }
  return f.hex();
}

}  // namespace art
