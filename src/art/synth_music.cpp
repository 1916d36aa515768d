#include "art/synth_music.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace art::synth {

namespace {

constexpr double music_peak = 0.35;

// A loop on a beat grid. Tempos are picked so that a beat is a whole number of samples.
struct Loop {
  int beat_samples;
  int beats;
  Wave wave;
  Loop(int bpm, int beat_count)
      : beat_samples(rate * 60 / bpm),
        beats(beat_count),
        wave(std::size_t(beat_samples) * std::size_t(beat_count), 0.0f) {}
  double at(double beat) const { return beat * beat_samples / rate; }
  Wave bus() const { return Wave(wave.size(), 0.0f); }
};

struct Note {
  double beat, length, midi;
};

// Notes of one voice, each lasting its length in beats times hold.
void play(Loop& loop, Wave& into, Voice v, const Note* notes, int count, double hold = 0.9) {
  for (int k = 0; k < count; ++k) {
    v.start = loop.at(notes[k].beat);
    v.length = loop.at(notes[k].length) * hold;
    v.freq = note_hz(notes[k].midi);
    add_looped(into, v);
  }
}

// A voice's bus echoed in the loop, each repeat three quarters of a beat after the last, and
// mixed into the loop's wave.
void echo_into_loop(Loop& loop, Wave& bus, double feedback, int repeats) {
  echo_looped(bus, loop.at(0.75), feedback, repeats);
  mix_into(loop.wave, bus, 1);
}

Wave finished(Loop& loop) {
  normalise(loop.wave, music_peak);
  return std::move(loop.wave);
}

// A music's making cut into parts (a bar, the tune, the rain), run in their order on what the
// music keeps between them (its loop and buses); after the last the loop is finished into the
// samples. Every part is what the making did at that point, so the samples are the same.
template <class Music>
MusicParts in_parts(std::vector<void (*)(Music&)> parts) {
  return [music = std::make_shared<Music>(), parts = std::move(parts),
          next = std::size_t(0)](Wave& out) mutable {
    parts[next++](*music);
    if (next < parts.size()) return false;
    out = finished(music->loop);
    return true;
  };
}

Wave whole(const MusicParts& parts) {
  Wave out;
  while (!parts(out)) {
  }
  return out;
}

// 120 beats a minute, four bars: C, A minor, F, G.
struct DayMusic {
  Loop loop{120, 16};
  Wave lead = loop.bus();
};

template <int bar>
void day_bar(DayMusic& music) {
  Loop& loop = music.loop;
  const double roots[] = {48, 45, 41, 43};
  const double triads[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
  const double b = 4.0 * bar, r = roots[bar];
  // A bouncing bass: root, octave, fifth.
  const Note bass[] = {{b, 1, r},     {b + 1, 0.5, r + 12}, {b + 1.5, 0.5, r + 7},
                       {b + 2, 1, r}, {b + 3, 0.5, r + 7},  {b + 3.5, 0.5, r + 12}};
  Voice low;
  low.shape = Shape::triangle;
  low.amp = 0.35;
  low.env = {0.005, 0.15, 0.4, 0.05, true};
  low.lowpass = 1200;
  play(loop, loop.wave, low, bass, 6);
  // Off-beat chord stabs.
  Voice stab;
  stab.shape = Shape::square;
  stab.duty = 0.35;
  stab.amp = 0.07;
  stab.length = 0.14;
  stab.env = {0.004, 0.06, 0.2, 0.04, true};
  stab.lowpass = 2500;
  for (int k = 0; k < 4; ++k) {
    stab.start = loop.at(b + k + 0.5);
    chord(loop.wave, stab, {triads[bar][0], triads[bar][1], triads[bar][2]}, true);
  }
  // Kick on one and three, a soft clap on two and four, hats on every eighth.
  for (int k = 0; k < 4; ++k) {
    Voice hit;
    hit.start = loop.at(b + k);
    if (k % 2 == 0) {
      hit.length = 0.12;
      hit.freq = 150;
      hit.freq_end = 50;
      hit.amp = 0.5;
      hit.env = {0.002, 0.04, 0, 0.03, true};
    } else {
      hit.shape = Shape::noise;
      hit.freq = 0;
      hit.length = 0.1;
      hit.amp = 0.16;
      hit.env = {0.002, 0.03, 0, 0.03, true};
      hit.highpass = 1200;
      hit.lowpass = 6000;
      hit.seed = 200 + std::uint32_t(bar * 4 + k);
    }
    add_looped(loop.wave, hit);
  }
  for (int k = 0; k < 8; ++k) {
    Voice hat;
    hat.shape = Shape::noise;
    hat.freq = 0;
    hat.start = loop.at(b + 0.5 * k);
    hat.length = 0.03;
    hat.amp = k % 2 ? 0.07 : 0.04;
    hat.env = {0.001, 0.01, 0, 0.01, true};
    hat.highpass = 7000;
    hat.seed = 300 + std::uint32_t(bar * 8 + k);
    add_looped(loop.wave, hat);
  }
}

// The tune, with a dotted-eighth echo of its own.
const Note day_tune[] = {{0, .5, 76},  {.5, .5, 79},   {1, .5, 81},  {1.5, .5, 79},  {2, 1, 76},
                         {3, .5, 72},  {3.5, .5, 74},  {4, .5, 76},  {4.5, .5, 72},  {5, 1, 69},
                         {6, .5, 72},  {6.5, .5, 76},  {7, 1, 74},   {8, .5, 72},    {8.5, .5, 74},
                         {9, .5, 76},  {9.5, .5, 77},  {10, 1, 81},  {11, .5, 79},   {11.5, .5, 77},
                         {12, .5, 76}, {12.5, .5, 74}, {13, .5, 71}, {13.5, .5, 74}, {14, 1, 79},
                         {15, .5, 74}};
constexpr int day_tune_notes = int(sizeof day_tune / sizeof day_tune[0]);

Voice day_bell() {
  Voice bell;
  bell.shape = Shape::square;
  bell.duty = 0.25;
  bell.amp = 0.12;
  bell.env = {0.01, 0.15, 0.5, 0.06};
  bell.lowpass = 3500;
  return bell;
}

void day_tune_square(DayMusic& music) {
  play(music.loop, music.lead, day_bell(), day_tune, day_tune_notes);
}

void day_tune_sine(DayMusic& music) {
  Voice bell = day_bell();
  bell.shape = Shape::sine;
  bell.amp = 0.16;
  bell.lowpass = 0;
  play(music.loop, music.lead, bell, day_tune, day_tune_notes);
}

void day_tune_echo(DayMusic& music) {
  echo_into_loop(music.loop, music.lead, 0.25, 3);
}

// A slow waltz, 90 beats a minute, four bars drifting down: Fmaj7, Em7, Dm9, Cmaj7.
struct NightMusic {
  Loop loop{90, 12};
  Wave bells = loop.bus();
};

const double night_chords[4][4] = {
    {53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 64}, {48, 52, 55, 59}};

template <int bar>
void night_pads(NightMusic& music) {
  Loop& loop = music.loop;
  const double roots[] = {41, 40, 38, 36};
  const double b = 3.0 * bar;
  const auto& c = night_chords[bar];
  // A slow pad, each chord swelling in and overlapping the next (the last one into the first).
  Voice pad;
  pad.start = loop.at(b);
  pad.length = loop.at(3) + 0.8;
  pad.amp = 0.06;
  pad.env = {0.8, 0.5, 0.9, 1.0};
  chord(loop.wave, pad, {c[0], c[1], c[2], c[3]}, true);
  // The top note doubled slightly sharp, for a slow shimmer.
  pad.shape = Shape::triangle;
  pad.amp = 0.04;
  chord(loop.wave, pad, {c[3] + 0.08}, true);
  Voice bass;
  bass.start = loop.at(b);
  bass.length = loop.at(3) * 0.95;
  bass.freq = note_hz(roots[bar]);
  bass.amp = 0.18;
  bass.env = {0.1, 0.5, 0.8, 0.4};
  add_looped(loop.wave, bass);
  bass.shape = Shape::triangle;
  bass.freq *= 2;
  bass.amp = 0.08;
  add_looped(loop.wave, bass);
}

template <int bar>
void night_arpeggio(NightMusic& music) {
  Loop& loop = music.loop;
  Wave& bells = music.bells;
  const double b = 3.0 * bar;
  const auto& c = night_chords[bar];
  // A music-box arpeggio over the chord, rising and falling once a bar.
  const int pattern[] = {0, 1, 2, 3, 2, 1};
  for (int k = 0; k < 6; ++k) {
    Voice bell;
    bell.start = loop.at(b + 0.5 * k);
    bell.length = 0.9;
    bell.freq = note_hz(c[pattern[k]] + 24);
    bell.amp = k == 0 ? 0.2 : 0.15;
    bell.env = {0.003, 0.3, 0, 0.2, true};
    add_looped(bells, bell);
    // A faint inharmonic partial makes it ring like a small bell.
    bell.freq *= 2.76;
    bell.length = 0.4;
    bell.amp *= 0.25;
    bell.env.decay = 0.1;
    add_looped(bells, bell);
  }
}

void night_bells(NightMusic& music) {
  echo_into_loop(music.loop, music.bells, 0.35, 4);
}

// 80 beats a minute, four bars in D minor: Dm, Bbmaj7, Gm7, A7.
struct RainMusic {
  Loop loop{80, 16};
  Wave pads = loop.bus();
  Wave piano = loop.bus();
  std::optional<NoiseBed> hiss;
};

template <int bar>
void rain_bar(RainMusic& music) {
  Loop& loop = music.loop;
  Wave& pads = music.pads;
  const double chords[4][3] = {{53, 57, 62}, {50, 53, 57}, {46, 50, 53}, {49, 52, 55}};
  const double roots[] = {38, 34, 43, 45};
  const double b = 4.0 * bar;
  const auto& c = chords[bar];
  Voice pad;
  pad.shape = Shape::saw;
  pad.start = loop.at(b);
  pad.length = loop.at(4) + 1.0;
  pad.amp = 0.06;
  pad.env = {1.0, 0.5, 0.9, 1.2};
  chord(pads, pad, {c[0], c[1], c[2]}, true);
  for (int half = 0; half < 2; ++half) {
    Voice bass;
    bass.shape = Shape::triangle;
    bass.start = loop.at(b + 2 * half);
    bass.length = loop.at(2) * 0.9;
    bass.freq = note_hz(roots[bar] + (half ? 12 : 0));
    bass.amp = 0.15;
    bass.env = {0.02, 0.4, 0.5, 0.3};
    bass.lowpass = 800;
    add_looped(loop.wave, bass);
  }
}

void rain_pads(RainMusic& music) {
  Loop& loop = music.loop;
  Wave& pads = music.pads;
  // The pads are dark and soft: one filter for all of them.
  lowpass_looped(pads, 700, 2);
  mix_into(loop.wave, pads, 1);
}

// A slow, sparse tune like a distant piano, echoing.
const Note rain_tune[] = {{0, 1.5, 69},  {1.5, .5, 65},  {2, 1, 64},  {3, 1, 62},
                          {4.5, 1, 65},  {5.5, .5, 62},  {6, 1, 60},  {7, 1, 57},
                          {8, 1.5, 58},  {9.5, .5, 62},  {10, 1, 65}, {11, 1, 67},
                          {12, 1.5, 64}, {13.5, .5, 61}, {14, 2, 64}};
constexpr int rain_tune_notes = int(sizeof rain_tune / sizeof rain_tune[0]);

Voice rain_key() {
  Voice key;
  key.shape = Shape::triangle;
  key.amp = 0.16;
  key.env = {0.004, 0.5, 0.1, 0.2, true};
  return key;
}

void rain_piano_triangle(RainMusic& music) {
  play(music.loop, music.piano, rain_key(), rain_tune, rain_tune_notes, 1.0);
}

void rain_piano_sine(RainMusic& music) {
  Voice key = rain_key();
  key.shape = Shape::sine;
  key.amp = 0.1;
  play(music.loop, music.piano, key, rain_tune, rain_tune_notes, 1.0);
}

void rain_piano_echo(RainMusic& music) {
  echo_into_loop(music.loop, music.piano, 0.3, 4);
}

// The rain: soft hiss that swells twice a loop (laid a quarter at a time), and drips at
// scattered moments.
template <int quarter>
void rain_hiss(RainMusic& music) {
  Wave& wave = music.loop.wave;
  if constexpr (quarter == 0) music.hiss.emplace(wave.size(), 0.3, 400, 3000, 2, 400);
  music.hiss->add(wave, wave.size() * (quarter + 1) / 4);
  if constexpr (quarter == 3) music.hiss.reset();
}

void rain_drips(RainMusic& music) {
  Loop& loop = music.loop;
  Noise when(401);
  for (int k = 0; k < 24; ++k) {
    Voice drip;
    drip.start = loop.at(loop.beats * double(when.uniform()));
    drip.length = 0.05;
    drip.freq = 1800 + 1400 * double(when.uniform());
    drip.freq_end = drip.freq * 0.6;
    drip.amp = 0.03 + 0.03 * double(when.uniform());
    drip.env = {0.001, 0.015, 0, 0.01, true};
    add_looped(loop.wave, drip);
  }
}

}  // namespace

MusicParts day_music_parts() {
  return in_parts<DayMusic>({day_bar<0>, day_bar<1>, day_bar<2>, day_bar<3>, day_tune_square,
                             day_tune_sine, day_tune_echo});
}
MusicParts night_music_parts() {
  return in_parts<NightMusic>({night_pads<0>, night_arpeggio<0>, night_pads<1>, night_arpeggio<1>,
                               night_pads<2>, night_arpeggio<2>, night_pads<3>, night_arpeggio<3>,
                               night_bells});
}
MusicParts rain_music_parts() {
  return in_parts<RainMusic>({rain_bar<0>, rain_bar<1>, rain_bar<2>, rain_bar<3>, rain_pads,
                              rain_piano_triangle, rain_piano_sine, rain_piano_echo, rain_hiss<0>,
                              rain_hiss<1>, rain_hiss<2>, rain_hiss<3>, rain_drips});
}

Wave day_music() {
  return whole(day_music_parts());
}
Wave night_music() {
  return whole(night_music_parts());
}
Wave rain_music() {
  return whole(rain_music_parts());
}

}  // namespace art::synth
