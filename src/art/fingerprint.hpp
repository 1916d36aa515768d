// A short fingerprint of the looks and of the sounds, to tell whether two builds made the same
// art (the desktop and the browser must, pixel for pixel and sample for sample).
#pragma once

#include <string>

#include "platform/audio.hpp"
#include "platform/sprite.hpp"

namespace art {

// 16 hex digits over every sprite's name, size and pixels.
std::string looks_fingerprint(const rt::SpriteBank& sprites);
// 16 hex digits over every sound's name, length and samples.
std::string sounds_fingerprint(const rt::SoundBank& sounds);

}  // namespace art
