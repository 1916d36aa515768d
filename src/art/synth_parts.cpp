/*
 * Turns seconds into sample counts, MIDI notes into hertz and cutoffs into one-pole coefficients.
 */
#include "art/synth_parts.hpp"

#include <algorithm>
#include <cmath>

namespace art::synth {

int samples(double seconds) {
  return int(std::lround(seconds * rate));
}

double note_hz(double midi) {
  // Twelve semitones double it: 69 gives 440, 81 gives 880.
  return 440.0 * std::exp2((midi - 69) / 12);
}

double cutoff_coefficient(double hz) {
  // The cap at 0.45 of the rate keeps the coefficient below 0.74.
  const double w = 2 * 3.14159265358979323846 * std::min(hz, rate * 0.45) / rate;
  return w / (1 + w);
}

void OnePole::set_cutoff(double hz) {
  a_ = float(cutoff_coefficient(hz));
}

}  // namespace art::synth
