// The three weather musics: generated loops a whole number of beats long that join their own
// start without a seam, kept quiet (peak 0.35) so that the cues stand out over them.
#pragma once

#include <functional>

#include "art/synth.hpp"

namespace art::synth {

Wave day_music();    // bright and cheerful
Wave night_music();  // calm and dreamy
Wave rain_music();   // moody, with soft rain

// The same made a part at a time (a bar, the tune, the rain), each part a few milliseconds, so
// that a page without threads makes one between two frames: each call makes the next part, and
// the last (which returns true) leaves the whole music in what it is given, the very samples
// of the functions above.
using MusicParts = std::function<bool(Wave&)>;
MusicParts day_music_parts();
MusicParts night_music_parts();
MusicParts rain_music_parts();

}  // namespace art::synth
