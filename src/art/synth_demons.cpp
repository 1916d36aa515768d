// The shuffle piece's five mischievous voices: laughs made of voiced syllables, and growls.
#include "art/synth_cues.hpp"

namespace art::synth {

namespace {

// One "ha": a buzzing tone through a rough vowel band, with a breath of "h" at its start.
struct Syllable {
  double start, length, from_hz, to_hz;
  Shape shape = Shape::saw;
  double vowel_low = 600, vowel_high = 1800;  // the band the vowel sounds in
  double amp = 0.5;
  double vibrato_hz = 0, vibrato_semitones = 0;
};

void say(Wave& w, const Syllable& s, std::uint32_t seed) {
  Voice v;
  v.shape = s.shape;
  v.duty = 0.3;
  v.start = s.start;
  v.length = s.length;
  v.freq = s.from_hz;
  v.freq_end = s.to_hz;
  v.amp = s.amp;
  v.env = {0.012, 0.05, 0.7, s.length * 0.4};
  v.highpass = s.vowel_low;
  v.lowpass = s.vowel_high;
  v.lowpass_poles = 2;
  v.vibrato_hz = s.vibrato_hz;
  v.vibrato_semitones = s.vibrato_semitones;
  add(w, v);
  Voice breath;
  breath.shape = Shape::noise;
  breath.freq = 0;
  breath.start = s.start;
  breath.length = s.length * 0.35;
  breath.amp = s.amp * 0.3;
  breath.env = {0.004, 0.03, 0, 0.01, true};
  breath.highpass = 1000;
  breath.lowpass = 4000;
  breath.seed = seed;
  add(w, breath);
}

Wave finished(Wave w) {
  fade_edges(w, 0.002, 0.04);
  normalise(w, 0.7);
  return w;
}

// "Heh-heh-heh-heh-heh", each one lower.
Wave chuckle() {
  Wave w(std::size_t(samples(0.7)), 0.0f);
  double hz = 330;
  for (int k = 0; k < 5; ++k) {
    say(w, {0.13 * k, 0.11, hz, hz * 0.85}, 60 + std::uint32_t(k));
    hz *= 0.92;
  }
  return w;
}

// A low growl: a rough buzz that rises and sinks, shaken fast enough to rattle.
Wave growl() {
  Wave w(std::size_t(samples(0.7)), 0.0f);
  const double rise[][3] = {{0, 75, 95}, {0.35, 95, 58}};
  for (const auto& part : rise) {
    Voice v;
    v.shape = Shape::saw;
    v.start = part[0];
    v.length = 0.35 + (part[0] > 0 ? 0 : 0.02);
    v.freq = part[1];
    v.freq_end = part[2];
    v.amp = 0.7;
    v.env = {0.04, 0.1, 0.8, part[0] > 0 ? 0.15 : 0.02};
    v.tremolo_hz = 29;
    v.tremolo_depth = 0.8;
    v.lowpass = 900;
    v.lowpass_poles = 2;
    add(w, v);
  }
  Voice rasp;
  rasp.shape = Shape::noise;
  rasp.freq = 2500;
  rasp.length = 0.7;
  rasp.amp = 0.25;
  rasp.env = {0.05, 0.2, 0.5, 0.2};
  rasp.lowpass = 600;
  rasp.tremolo_hz = 29;
  rasp.tremolo_depth = 0.9;
  rasp.seed = 70;
  add(w, rasp);
  return w;
}

// A high, quick cackle climbing with a shake in it.
Wave cackle() {
  Wave w(std::size_t(samples(0.7)), 0.0f);
  for (int k = 0; k < 7; ++k) {
    const double hz = 500 + 35 * k;
    Syllable s{0.09 * k, 0.07, hz, hz * 1.08, Shape::square, 800, 3000, 0.4, 25, 1};
    say(w, s, 80 + std::uint32_t(k));
  }
  return w;
}

// "Mwa-ha-ha-ha": one long swelling syllable, then three short falling ones.
Wave villain() {
  Wave w(std::size_t(samples(0.7)), 0.0f);
  say(w, {0, 0.25, 160, 210, Shape::saw, 500, 1400, 0.6, 6, 0.3}, 90);
  const double hz[] = {240, 220, 200};
  for (int k = 0; k < 3; ++k) {
    say(w, {0.3 + 0.13 * k, 0.1, hz[k], hz[k] * 0.88, Shape::saw, 500, 1400, 0.5},
        91 + std::uint32_t(k));
  }
  return w;
}

// A sinister sinking "oooh", wavering and ringing.
Wave moan() {
  Wave w(std::size_t(samples(0.7)), 0.0f);
  Voice v;
  v.shape = Shape::triangle;
  v.length = 0.7;
  v.freq = 220;
  v.freq_end = 110;
  v.amp = 0.6;
  v.env = {0.06, 0.2, 0.8, 0.25};
  v.vibrato_hz = 7;
  v.vibrato_semitones = 1.5;
  v.tremolo_hz = 40;
  v.tremolo_depth = 0.7;
  add(w, v);
  v.shape = Shape::saw;
  v.freq /= 2;
  v.freq_end /= 2;
  v.amp = 0.3;
  v.lowpass = 1200;
  v.tremolo_depth = 0;
  add(w, v);
  return w;
}

}  // namespace

Wave demon_laugh(int n) {
  switch (n) {
    case 1:
      return finished(chuckle());
    case 2:
      return finished(growl());
    case 3:
      return finished(cackle());
    case 4:
      return finished(villain());
    default:
      return finished(moan());
  }
}

}  // namespace art::synth
