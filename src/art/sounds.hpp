// The game's sounds, synthesised in code: a short cue per sound name and a loop per weather.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio.hpp"

namespace art {

// Every sound's name and the maker of its samples, in the order the sounds are numbered; each
// may be made on its own.
struct SoundMaker {
  const char* name;
  std::vector<float> (*make)();
  bool music = false;  // played at the music's volume
  // The same samples a part at a time, for the long ones (the musics); or none.
  std::function<bool(std::vector<float>&)> (*parts)() = nullptr;
};
const std::vector<SoundMaker>& sound_makers();

void add_sounds(rt::SoundBank& bank);

}  // namespace art
