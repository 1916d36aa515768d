// What the synthesiser is made of: the sample rate, a wave, notes, its noise generator and the
// description of one voice (its shape, envelope, sweeps and filters). The synthesiser mixes
// voices into waves; its voice renderer turns one voice into samples.
#pragma once

#include <cstdint>
#include <vector>

namespace art::synth {

inline constexpr int rate = 44100;
using Wave = std::vector<float>;

// Whole samples in a span of seconds (rounded).
int samples(double seconds);
// The frequency of a MIDI note number: 69 is A4 at 440 Hz, 60 is middle C.
double note_hz(double midi);

// A fixed-seed generator of white noise (xorshift32): the same values every run, on every
// platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 0x9E3779B9u) {}
  // Uniform in [0, 1).
  float uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) * (1.0f / 16777216.0f);
  }
  // Uniform in [-1, 1).
  float next() { return uniform() * 2 - 1; }

 private:
  std::uint32_t state_;
};

enum class Shape { sine, square, saw, triangle, noise };

// Attack to full level, decay towards sustain, hold, then release to silence by the end of the
// voice. With exponential set, decay is the time constant of an exponential fall instead of the
// span of a straight one.
struct Envelope {
  double attack = 0.005;  // seconds
  double decay = 0.05;    // seconds
  double sustain = 1;     // level, 0..1
  double release = 0.02;  // seconds, inside the voice's length
  bool exponential = false;
};

// One sounding thing: an oscillator shaped by an envelope, optionally swept, wobbled and
// filtered. For noise, freq is the rate at which a new value is held (crunchier when low); 0
// gives white noise.
struct Voice {
  Shape shape = Shape::sine;
  double start = 0;     // seconds into the wave
  double length = 0.1;  // seconds, release included
  double freq = 440;    // Hz at the start...
  double freq_end = 0;  // ...sweeping exponentially to this at the end (0: no sweep)
  double amp = 0.5;
  Envelope env;
  double duty = 0.5;  // square: share of the cycle that is high
  double vibrato_hz = 0, vibrato_semitones = 0;
  double vibrato_fade = 0;  // time constant in seconds over which the vibrato dies (0: it stays)
  double tremolo_hz = 0, tremolo_depth = 0;  // amplitude wobble, depth 0..1
  double lowpass = 0, lowpass_end = 0;       // cutoff in Hz, swept like freq (0: off)
  int lowpass_poles = 1;                     // one-pole stages, 1 or 2
  double highpass = 0;                       // cutoff in Hz (0: off)
  std::uint32_t seed = 1;                    // noise
};

// The coefficient of a one-pole low-pass at this cutoff.
double cutoff_coefficient(double hz);

// A one-pole filter: low-pass output, and high-pass as what the low-pass leaves out.
class OnePole {
 public:
  void set_cutoff(double hz);
  // Written as keep * z + a * x so that each sample waits on one multiply and one add only.
  float lowpass(float x) { return z_ = keep_ * z_ + a_ * x; }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 1, keep_ = 0, z_ = 0;
};

}  // namespace art::synth
