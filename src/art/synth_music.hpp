// The three weather musics: generated loops a whole number of beats long that join their own
// start without a seam, kept quiet (peak 0.35) so that the cues stand out over them.
#pragma once

#include "art/synth.hpp"

namespace art::synth {

Wave day_music();    // bright and cheerful
Wave night_music();  // calm and dreamy
Wave rain_music();   // moody, with soft rain

}  // namespace art::synth
