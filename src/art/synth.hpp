// A small synthesiser for the game's sounds: oscillators, noise from a fixed-seed generator,
// envelopes, pitch sweeps, one-pole filters, echo and chords, all writing mono float samples at
// 44100 Hz. Nothing here reads a clock or a shared generator, so every run makes the same sounds.
#pragma once

#include <initializer_list>

#include "art/synth_parts.hpp"

namespace art::synth {

// Mix the voice into the wave; what falls outside the wave is dropped.
void add(Wave& wave, const Voice& voice);
// Mix the voice into a loop: what runs past the end continues at the start, so the loop's seam
// is as smooth as any other sample.
void add_looped(Wave& wave, const Voice& voice);
// The same voice once per MIDI note, all starting together.
void chord(Wave& wave, Voice voice, std::initializer_list<double> midi_notes, bool looped);

void lowpass(Wave& wave, double hz);
void highpass(Wave& wave, double hz);
// Low-pass a loop as if it had always been playing, so that its seam stays smooth. One filter
// over a whole bus costs far less than one per voice, and sounds the same.
void lowpass_looped(Wave& wave, double hz, int poles);
// A feedback echo: each repeat delay seconds after the last, feedback times as loud.
void echo(Wave& wave, double delay, double feedback);
// The echo of a loop: repeats that run past the end come back in at the start.
void echo_looped(Wave& wave, double delay, double feedback, int repeats);
// A bed of filtered noise over a loop of this many samples (rain, hiss), swelling swells times
// per loop, that joins its own end without a seam; laid a stretch at a time, so that a long one
// can be made between frames. The noise is made and the filters settled at once, and each add()
// lays the bed from where the last one stopped to `until` (rounded up to a block of 64 samples).
class NoiseBed {
 public:
  NoiseBed(std::size_t samples, double amp, double highpass, double lowpass, int swells,
           std::uint32_t seed);
  void add(Wave& wave, std::size_t until);

 private:
  Wave bed_;
  double amp_;
  int swells_;
  OnePole hp_, lp_;
  std::size_t done_ = 0;
};
// Add source into wave at gain, from the start; lengths may differ.
void mix_into(Wave& wave, const Wave& source, double gain);
// Gentle saturation (tanh) for weight; drive 1 is mild.
void saturate(Wave& wave, double drive);
// Short fades at both ends so that a cue never starts or stops with a click.
void fade_edges(Wave& wave, double in_seconds, double out_seconds);
// Scale the wave so that its largest sample has this size.
void normalise(Wave& wave, double peak);
float peak(const Wave& wave);

}  // namespace art::synth
