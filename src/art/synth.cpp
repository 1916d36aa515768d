#include "art/synth.hpp"

#include "art/synth_voice.hpp"

#include <algorithm>
#include <cmath>

namespace art::synth {

namespace {

double wrap01(double x) {
  return x - double(static_cast<long long>(x));
}

// Hand the voice's samples, a block at a time, to put(offset from the voice's start, samples,
// count).
template <class Put>
void render(const Voice& voice, Put put) {
  VoiceRenderer r(voice);
  float buffer[VoiceRenderer::block];
  for (int at = 0; at < r.length(); at += VoiceRenderer::block) {
    const int count = std::min(VoiceRenderer::block, r.length() - at);
    r.next(buffer, count);
    put(at, buffer, count);
  }
}

}  // namespace

void add(Wave& wave, const Voice& voice) {
  const long long first = samples(voice.start);
  const auto size = static_cast<long long>(wave.size());
  render(voice, [&](int at, const float* x, int count) {
    for (int k = 0; k < count; ++k) {
      const long long i = first + at + k;
      if (i >= 0 && i < size) wave[std::size_t(i)] += x[k];
    }
  });
}

void add_looped(Wave& wave, const Voice& voice) {
  if (wave.empty()) return;
  const auto size = static_cast<long long>(wave.size());
  std::size_t i = std::size_t(((samples(voice.start) % size) + size) % size);
  render(voice, [&](int, const float* x, int count) {
    // Straight runs up to the end of the loop, then on from its start.
    for (int k = 0; k < count;) {
      const int run = int(std::min(std::size_t(count - k), wave.size() - i));
      for (int j = 0; j < run; ++j)
        wave[i + std::size_t(j)] += x[k + j];
      k += run;
      i += std::size_t(run);
      if (i == wave.size()) i = 0;
    }
  });
}

void chord(Wave& wave, Voice voice, std::initializer_list<double> midi_notes, bool looped) {
  for (const double m : midi_notes) {
    voice.freq = note_hz(m);
    looped ? add_looped(wave, voice) : add(wave, voice);
    ++voice.seed;
  }
}

void lowpass(Wave& wave, double hz) {
  OnePole f;
  f.set_cutoff(hz);
  for (auto& x : wave)
    x = f.lowpass(x);
}

void highpass(Wave& wave, double hz) {
  OnePole f;
  f.set_cutoff(hz);
  for (auto& x : wave)
    x = f.highpass(x);
}

// Samples enough for a one-pole filter at this cutoff to forget where it started (e^-40).
std::size_t settling(double hz, std::size_t n) {
  const double time_constant = rate / (2 * 3.14159265358979323846 * std::max(hz, 1.0));
  return std::min(n, std::size_t(40 * time_constant) + 1);
}

void lowpass_looped(Wave& wave, double hz, int poles) {
  const std::size_t n = wave.size();
  const std::size_t tail = std::min(n, settling(hz, n) * std::size_t(std::max(1, poles)));
  OnePole first, second;
  first.set_cutoff(hz);
  second.set_cutoff(hz);
  const bool two = poles > 1;
  // Running over the end of the loop first brings the filters to their state at the seam.
  for (std::size_t i = n - tail; i < n; ++i) {
    const float x = first.lowpass(wave[i]);
    if (two) second.lowpass(x);
  }
  for (auto& x : wave) {
    x = first.lowpass(x);
    if (two) x = second.lowpass(x);
  }
}

void echo(Wave& wave, double delay, double feedback) {
  const std::size_t d = std::size_t(std::max(1, samples(delay)));
  // In place: each sample picks up the already echoed one a delay back, so repeats repeat.
  for (std::size_t i = d; i < wave.size(); ++i)
    wave[i] += float(feedback) * wave[i - d];
}

void echo_looped(Wave& wave, double delay, double feedback, int repeats) {
  if (wave.empty()) return;
  const Wave dry = wave;
  const std::size_t n = wave.size();
  const std::size_t d = std::size_t(std::max(1, samples(delay)));
  float gain = 1;
  for (int k = 1; k <= repeats; ++k) {
    gain *= float(feedback);
    // Each repeat is the dry loop turned by k delays: two straight runs, no division per sample.
    const std::size_t shift = (std::size_t(k) * d) % n;
    for (std::size_t i = 0; i < shift; ++i)
      wave[i] += gain * dry[n - shift + i];
    for (std::size_t i = shift; i < n; ++i)
      wave[i] += gain * dry[i - shift];
  }
}

NoiseBed::NoiseBed(std::size_t samples, double amp, double highpass, double lowpass, int swells,
                   std::uint32_t seed)
    : bed_(samples), amp_(amp), swells_(swells) {
  const std::size_t n = bed_.size();
  Noise noise(seed);
  for (auto& x : bed_)
    x = noise.next();
  hp_.set_cutoff(highpass);
  lp_.set_cutoff(lowpass);
  // Settle both filters on the end of the loop, so that its start continues it seamlessly.
  const std::size_t tail = std::max(settling(highpass, n), settling(lowpass, n));
  for (std::size_t i = n - tail; i < n; ++i)
    lp_.lowpass(hp_.highpass(bed_[i]));
}

void NoiseBed::add(Wave& wave, std::size_t until) {
  const std::size_t n = bed_.size();
  // The swell is so slow that working it out every 64 samples and gliding between is exact
  // enough.
  const auto swell_at = [&](std::size_t i) {
    return float(amp_ * (0.75 + 0.25 * sine_at(wrap01(double(swells_) * double(i) / double(n)))));
  };
  for (; done_ < n && done_ < until; done_ += 64) {
    const std::size_t from = done_, to = std::min(n, from + 64);
    const float g0 = swell_at(from), dg = (swell_at(to) - g0) / float(to - from);
    for (std::size_t i = from; i < to; ++i) {
      wave[i] += (g0 + dg * float(i - from)) * lp_.lowpass(hp_.highpass(bed_[i]));
    }
  }
}

void mix_into(Wave& wave, const Wave& source, double gain) {
  const std::size_t n = std::min(wave.size(), source.size());
  for (std::size_t i = 0; i < n; ++i)
    wave[i] += float(gain) * source[i];
}

namespace {
// A rational stand-in for tanh (exact at 0, reaching 1 at 3 with a flat slope): several times
// cheaper than std::tanh, and the ear cannot tell them apart as saturation.
float soft_clip(float x) {
  const float c = std::clamp(x, -3.0f, 3.0f);
  return c * (27 + c * c) / (27 + 9 * c * c);
}
}  // namespace

void saturate(Wave& wave, double drive) {
  const float g = float(drive);
  const float norm = 1 / soft_clip(g);
  for (auto& x : wave)
    x = soft_clip(x * g) * norm;
}

void fade_edges(Wave& wave, double in_seconds, double out_seconds) {
  const std::size_t n = wave.size();
  const std::size_t fade_in = std::min(n, std::size_t(std::max(1, samples(in_seconds))));
  const std::size_t fade_out = std::min(n, std::size_t(std::max(1, samples(out_seconds))));
  // Quarter-sine fades: smooth at both ends of the fade, and the very first and last samples 0.
  for (std::size_t i = 0; i < fade_in; ++i) {
    wave[i] *= sine_at(0.25 * double(i) / fade_in);
  }
  for (std::size_t i = 0; i < fade_out; ++i) {
    wave[n - 1 - i] *= sine_at(0.25 * double(i) / fade_out);
  }
}

void normalise(Wave& wave, double target) {
  const float p = peak(wave);
  if (p <= 0) return;
  const float g = float(target) / p;
  for (auto& x : wave)
    x *= g;
}

float peak(const Wave& wave) {
  float p = 0;
  for (const float x : wave)
    p = std::max(p, std::fabs(x));
  return p;
}

}  // namespace art::synth
