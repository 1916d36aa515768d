// Inside the synthesiser: one voice rendered a block at a time, so that its working data stays
// in the cache however long the voice is.
#pragma once

#include <array>

#include "art/synth_parts.hpp"

namespace art::synth {

// A sine of phase in cycles, [0, 1), from a table.
float sine_at(float phase);

class VoiceRenderer {
 public:
  static constexpr int block = 256;
  explicit VoiceRenderer(const Voice& voice);
  int length() const { return n_; }
  // The next count (at most block) samples of the voice.
  void next(float* out, int count);

 private:
  void pitch(float* dt, int count);
  void oscillate(const float* dt, float* out, int count);
  void filter(float* out, int count);
  void level(float* out, int count);

  const Voice& v_;
  int n_, attack_, release_, gate_;
  int done_ = 0;
  // Pitch: phase step, its sweep per sample, the vibrato.
  double step_, sweep_, vib_ = 0, vib_step_, depth_, vib_fade_;
  // Oscillator.
  double phase_ = 0;
  Noise noise_;
  float held_;
  // Filters.
  double cutoff_, cutoff_sweep_;
  float a_, z1_ = 0, z2_ = 0;
  OnePole hp_;
  // Envelope and tremolo.
  double level_ = 0, fall_ = 1, fall_factor_, decay_step_, release_step_ = 0;
  std::array<double, block + 1> powers_;  // fall_factor_ to the power 0 .. block
  double trem_ = 0, trem_step_;
};

}  // namespace art::synth
