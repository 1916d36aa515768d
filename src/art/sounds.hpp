// The game's sounds, synthesised in code: a short cue per sound name and a loop per weather.
#pragma once

#include "platform/audio.hpp"

namespace art {

void add_sounds(rt::SoundBank& bank);

}  // namespace art
