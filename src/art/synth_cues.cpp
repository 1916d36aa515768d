#include "art/synth_cues.hpp"

namespace art::synth {

namespace {

Wave blank(double seconds) {
  return Wave(std::size_t(samples(seconds)), 0.0f);
}

// Every cue ends the same way: no click at either end, and a fixed loudness.
Wave finished(Wave w, double fade_out, double loudness) {
  fade_edges(w, 0.002, fade_out);
  normalise(w, loudness);
  return w;
}

Envelope percussive(double attack, double decay, double release = 0.02) {
  return {attack, decay, 0, release, true};
}

}  // namespace

Wave shot_blip() {
  Wave w = blank(0.15);
  // A quick upward chirp with a breath of air around it.
  Voice chirp;
  chirp.shape = Shape::triangle;
  chirp.length = 0.13;
  chirp.freq = 520;
  chirp.freq_end = 1560;
  chirp.amp = 0.6;
  chirp.env = percussive(0.004, 0.045);
  add(w, chirp);
  chirp.shape = Shape::sine;
  chirp.freq /= 2;
  chirp.freq_end /= 2;
  chirp.amp = 0.35;
  add(w, chirp);
  Voice air;
  air.shape = Shape::noise;
  air.freq = 0;
  air.length = 0.15;
  air.amp = 0.35;
  air.env = {0.03, 0.04, 0, 0.03, true};
  air.highpass = 2000;
  air.lowpass = 9000;
  air.lowpass_end = 3000;
  air.seed = 11;
  add(w, air);
  return finished(std::move(w), 0.015, 0.6);
}

Wave burst_pop() {
  Wave w = blank(0.4);
  // Crunch: held noise, bright at first and closing down fast.
  Voice crunch;
  crunch.shape = Shape::noise;
  crunch.freq = 6000;
  crunch.length = 0.4;
  crunch.amp = 0.8;
  crunch.env = percussive(0.002, 0.09, 0.08);
  crunch.lowpass = 7000;
  crunch.lowpass_end = 500;
  crunch.seed = 21;
  add(w, crunch);
  // Pop: a falling thump under it.
  Voice thump;
  thump.length = 0.25;
  thump.freq = 160;
  thump.freq_end = 45;
  thump.amp = 0.9;
  thump.env = percussive(0.002, 0.07, 0.05);
  add(w, thump);
  Voice snap;
  snap.shape = Shape::square;
  snap.length = 0.05;
  snap.freq = 900;
  snap.freq_end = 200;
  snap.amp = 0.25;
  snap.env = percussive(0.001, 0.012, 0.01);
  snap.lowpass = 3000;
  add(w, snap);
  saturate(w, 2);
  return finished(std::move(w), 0.05, 0.8);
}

Wave bomb_boom() {
  Wave w = blank(0.8);
  Voice boom;
  boom.length = 0.8;
  boom.freq = 85;
  boom.freq_end = 30;
  boom.amp = 1;
  boom.env = percussive(0.003, 0.25, 0.2);
  add(w, boom);
  // An octave of body above the fundamental, so small speakers hear the boom too.
  boom.shape = Shape::triangle;
  boom.freq = 170;
  boom.freq_end = 60;
  boom.amp = 0.35;
  boom.env = percussive(0.003, 0.15, 0.2);
  add(w, boom);
  Voice rumble;
  rumble.shape = Shape::noise;
  rumble.freq = 0;
  rumble.length = 0.8;
  rumble.amp = 2;
  rumble.env = percussive(0.004, 0.22, 0.25);
  rumble.lowpass = 1200;
  rumble.lowpass_end = 120;
  rumble.lowpass_poles = 2;
  rumble.seed = 31;
  add(w, rumble);
  Voice crack;
  crack.shape = Shape::noise;
  crack.freq = 0;
  crack.length = 0.07;
  crack.amp = 0.45;
  crack.env = percussive(0.001, 0.015, 0.02);
  crack.highpass = 1500;
  crack.seed = 32;
  add(w, crack);
  saturate(w, 1.5);
  return finished(std::move(w), 0.08, 0.9);
}

Wave chain_arpeggio() {
  Wave w = blank(0.6);
  // C major climbing two octaves: bright square with a sine an octave above for sparkle.
  const double notes[] = {72, 76, 79, 84, 88};
  for (int k = 0; k < 5; ++k) {
    Voice v;
    v.shape = Shape::square;
    v.duty = 0.25;
    v.start = 0.07 * k;
    v.length = k == 4 ? 0.25 : 0.16;
    v.freq = note_hz(notes[k]);
    v.amp = 0.22;
    v.env = {0.003, 0.06, 0.3, 0.06, true};
    v.lowpass = 6000;
    add(w, v);
    v.shape = Shape::sine;
    v.freq *= 2;
    v.amp = 0.12;
    add(w, v);
  }
  echo(w, 0.09, 0.3);
  return finished(std::move(w), 0.06, 0.65);
}

Wave wormhole_warble() {
  Wave w = blank(0.5);
  // A rising "bwoing" that wobbles, doubled a fifth up on a slightly different wobble.
  Voice v;
  v.length = 0.5;
  v.freq = 160;
  v.freq_end = 640;
  v.amp = 0.6;
  v.env = {0.01, 0.2, 0.7, 0.15};
  v.vibrato_hz = 11;
  v.vibrato_semitones = 2;
  add(w, v);
  v.shape = Shape::triangle;
  v.freq *= 1.5;
  v.freq_end *= 1.5;
  v.amp = 0.22;
  v.vibrato_hz = 11.7;
  add(w, v);
  echo(w, 0.055, 0.35);
  return finished(std::move(w), 0.06, 0.65);
}

Wave spring_boing() {
  Wave w = blank(0.4);
  // A twang whose wobble dies away as the spring settles.
  Voice v;
  v.length = 0.4;
  v.freq = 150;
  v.freq_end = 300;
  v.amp = 0.7;
  v.env = percussive(0.003, 0.18, 0.08);
  v.vibrato_hz = 17;
  v.vibrato_semitones = 4;
  v.vibrato_fade = 0.18;
  add(w, v);
  v.shape = Shape::triangle;
  v.freq *= 2;
  v.freq_end *= 2;
  v.amp = 0.2;
  add(w, v);
  Voice thunk;
  thunk.length = 0.05;
  thunk.freq = 110;
  thunk.freq_end = 60;
  thunk.amp = 0.4;
  thunk.env = percussive(0.001, 0.015, 0.02);
  add(w, thunk);
  return finished(std::move(w), 0.04, 0.65);
}

Wave electric_buzz() {
  // Exactly one second, 60 steps: the strike stops it when it comes.
  Wave w = blank(1.0);
  Voice hum;
  hum.shape = Shape::square;
  hum.duty = 0.2;
  hum.length = 1.0;
  hum.freq = 120;
  hum.amp = 0.22;
  hum.env = {0.03, 0.05, 1, 0.05};
  hum.lowpass = 2500;
  hum.tremolo_hz = 9;
  hum.tremolo_depth = 0.3;
  add(w, hum);
  hum.shape = Shape::saw;
  hum.freq = 60;
  hum.amp = 0.18;
  hum.tremolo_depth = 0;
  add(w, hum);
  Voice fizz;
  fizz.shape = Shape::noise;
  fizz.freq = 3000;
  fizz.length = 1.0;
  fizz.amp = 0.14;
  fizz.env = {0.02, 0.05, 1, 0.05};
  fizz.highpass = 3000;
  fizz.tremolo_hz = 13;
  fizz.tremolo_depth = 0.8;
  fizz.seed = 41;
  add(w, fizz);
  // Crackles: short sparks at irregular moments.
  Noise when(42);
  for (int k = 0; k < 40; ++k) {
    Voice spark;
    spark.shape = Shape::noise;
    spark.freq = 0;
    spark.start = 0.02 + 0.93 * when.uniform();
    spark.length = 0.005 + 0.015 * when.uniform();
    spark.amp = 0.3 + 0.4 * when.uniform();
    spark.env = percussive(0.0005, 0.004, 0.002);
    spark.highpass = 2500;
    spark.seed = 100 + std::uint32_t(k);
    add(w, spark);
  }
  return finished(std::move(w), 0.02, 0.7);
}

Wave hurry_alarm() {
  Wave w = blank(1.0);
  // High, low, high, low: eight tones of an eighth of a second.
  for (int k = 0; k < 8; ++k) {
    Voice v;
    v.shape = Shape::square;
    v.start = 0.125 * k;
    v.length = 0.115;
    v.freq = k % 2 == 0 ? note_hz(83) : note_hz(78);
    v.amp = 0.3;
    v.env = {0.005, 0.02, 0.8, 0.015};
    v.lowpass = 4000;
    add(w, v);
    v.shape = Shape::sine;
    v.amp = 0.3;
    add(w, v);
  }
  return finished(std::move(w), 0.015, 0.6);
}

Wave sad_phrase() {
  Wave w = blank(1.5);
  // Four falling "wah"s, the last one long and wavering.
  const double notes[] = {67, 66, 65, 64};
  const double starts[] = {0, 0.3, 0.6, 0.9};
  const double lengths[] = {0.28, 0.28, 0.28, 0.6};
  for (int k = 0; k < 4; ++k) {
    Voice v;
    v.shape = Shape::saw;
    v.start = starts[k];
    v.length = lengths[k];
    v.freq = note_hz(notes[k] - 12);
    v.amp = 0.4;
    v.env = {0.03, 0.1, 0.8, k == 3 ? 0.25 : 0.08};
    v.lowpass = 500;
    v.lowpass_end = 1600;
    v.lowpass_poles = 2;
    if (k == 3) {
      v.freq_end = v.freq * 0.96;
      v.vibrato_hz = 5.5;
      v.vibrato_semitones = 0.4;
    }
    add(w, v);
    v.shape = Shape::square;
    v.freq /= 2;
    v.freq_end /= 2;
    v.amp = 0.15;
    add(w, v);
  }
  return finished(std::move(w), 0.05, 0.65);
}

Wave bonus_chime() {
  Wave w = blank(0.3);
  // The coin: a short note and a ringing one a fourth above.
  Voice v;
  v.shape = Shape::square;
  v.length = 0.065;
  v.freq = note_hz(83);
  v.amp = 0.22;
  v.env = {0.002, 0.05, 0.9, 0.005};
  v.lowpass = 7000;
  add(w, v);
  v.start = 0.06;
  v.length = 0.24;
  v.freq = note_hz(88);
  v.env = {0.002, 0.08, 0.2, 0.06, true};
  add(w, v);
  v.shape = Shape::sine;
  v.freq *= 2;
  v.amp = 0.12;
  add(w, v);
  return finished(std::move(w), 0.02, 0.55);
}

Wave thunder() {
  Wave w = blank(2.5);
  // The crack: bright noise dying within a quarter second, with a crackle behind it.
  Voice crack;
  crack.shape = Shape::noise;
  crack.freq = 0;
  crack.length = 0.25;
  crack.amp = 0.9;
  crack.env = percussive(0.001, 0.05, 0.05);
  crack.highpass = 800;
  crack.seed = 51;
  add(w, crack);
  Voice crackle;
  crackle.shape = Shape::noise;
  crackle.freq = 4000;
  crackle.start = 0.02;
  crackle.length = 0.6;
  crackle.amp = 0.6;
  crackle.env = percussive(0.005, 0.15, 0.1);
  crackle.highpass = 300;
  crackle.lowpass = 5000;
  crackle.lowpass_end = 800;
  crackle.seed = 52;
  add(w, crackle);
  // The rumble: deep noise rolling in swells as it fades.
  Voice rumble;
  rumble.shape = Shape::noise;
  rumble.freq = 0;
  rumble.length = 2.5;
  rumble.amp = 6;
  rumble.env = {0.08, 0.9, 0, 0.6, true};
  rumble.lowpass = 300;
  rumble.lowpass_end = 80;
  rumble.lowpass_poles = 2;
  rumble.tremolo_hz = 3;
  rumble.tremolo_depth = 0.6;
  rumble.seed = 53;
  add(w, rumble);
  rumble.start = 0.3;
  rumble.length = 2.2;
  rumble.amp = 5;
  rumble.tremolo_hz = 1.7;
  rumble.seed = 54;
  add(w, rumble);
  saturate(w, 1.2);
  return finished(std::move(w), 0.3, 0.85);
}

Wave danger_tone() {
  Wave w = blank(0.7);
  // Two soft, low bell tones falling a fourth: a nudge, not an alarm, heard again and again.
  const double notes[] = {69, 64};
  for (int k = 0; k < 2; ++k) {
    Voice v;
    v.shape = Shape::sine;
    v.start = 0.22 * k;
    v.length = 0.45;
    v.freq = note_hz(notes[k]);
    v.amp = 0.5;
    v.env = {0.012, 0.16, 0, 0.05, true};
    add(w, v);
    v.freq *= 2;
    v.amp = 0.12;
    add(w, v);
  }
  return finished(std::move(w), 0.05, 0.35);
}

}  // namespace art::synth
