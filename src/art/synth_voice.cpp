#include "art/synth_voice.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::synth {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int table_size = 4096;

// One cycle of a sine, looked up with linear interpolation: far cheaper than std::sin per sample
// and well below what anyone can hear in error. Built once and never changed.
const std::array<float, table_size + 1>& sine_table() {
  static const auto table = [] {
    std::array<float, table_size + 1> t{};
    for (int i = 0; i <= table_size; ++i) {
      t[std::size_t(i)] = float(std::sin(2 * pi * i / table_size));
    }
    return t;
  }();
  return table;
}

// The correction that takes the step out of a saw or square edge (polyBLEP), so that high notes
// do not alias into harsh whistles.
float blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The fraction of a phase that is never negative. A cast instead of std::floor, which the baseline
// x86-64 target makes a library call.
double wrap01(double x) {
  return x - double(static_cast<long long>(x));
}

}  // namespace

float sine_at(float phase) {
  const auto& t = sine_table();
  const float x = phase * table_size;
  const int whole = int(x);
  const float f = x - float(whole);
  // A phase that rounded up to exactly 1 is the start of the next cycle.
  const auto i = std::size_t(whole & (table_size - 1));
  return t[i] + (t[i + 1] - t[i]) * f;
}

VoiceRenderer::VoiceRenderer(const Voice& voice) : v_(voice), noise_(voice.seed) {
  // Attack and release are shortened together when they would not fit in the voice.
  n_ = std::max(1, samples(v_.length));
  attack_ = samples(v_.env.attack);
  release_ = samples(v_.env.release);
  if (attack_ + release_ > n_) {
    const double scale = double(n_) / (attack_ + release_);
    attack_ = int(attack_ * scale);
    release_ = n_ - attack_;
  }
  gate_ = n_ - release_;
  step_ = v_.freq / rate;
  sweep_ = v_.freq_end > 0 && v_.freq > 0 ? std::pow(v_.freq_end / v_.freq, 1.0 / n_) : 1;
  vib_step_ = v_.vibrato_hz / rate;
  depth_ = v_.vibrato_semitones / 12;
  vib_fade_ = v_.vibrato_fade > 0 ? std::exp(-1 / (v_.vibrato_fade * rate)) : 1;
  held_ = noise_.next();
  cutoff_ = v_.lowpass;
  cutoff_sweep_ =
      v_.lowpass > 0 && v_.lowpass_end > 0 ? std::pow(v_.lowpass_end / v_.lowpass, 1.0 / n_) : 1;
  a_ = v_.lowpass > 0 ? float(cutoff_coefficient(v_.lowpass)) : 1;
  if (v_.highpass > 0) hp_.set_cutoff(v_.highpass);
  const double decay_samples = std::max(1.0, v_.env.decay * rate);
  fall_factor_ = std::exp(-1 / decay_samples);
  powers_[0] = 1;
  for (std::size_t k = 1; k < powers_.size(); ++k)
    powers_[k] = powers_[k - 1] * fall_factor_;
  decay_step_ = (1 - v_.env.sustain) / decay_samples;
  trem_step_ = v_.tremolo_hz / rate;
}

void VoiceRenderer::next(float* out, int count) {
  float dt[block];
  pitch(dt, count);
  oscillate(dt, out, count);
  filter(out, count);
  level(out, count);
  done_ += count;
}

// The loops below work on local copies of the state: the output samples could otherwise alias
// the renderer's own floats and keep the compiler from holding them in registers.

// How far the phase moves each sample (cycles), following the sweep and the vibrato.
void VoiceRenderer::pitch(float* dt, int count) {
  double step = step_;
  const double sweep = sweep_;
  if (depth_ == 0 && sweep == 1) {
    std::fill(dt, dt + count, float(std::min(step, 0.45)));
  } else if (depth_ == 0) {
    for (int i = 0; i < count; ++i) {
      dt[i] = float(std::min(step, 0.45));
      step *= sweep;
    }
  } else {
    double vib = vib_, depth = depth_;
    for (int i = 0; i < count; ++i) {
      dt[i] = float(std::min(step * std::exp2(depth * sine_at(float(vib))), 0.45));
      vib = wrap01(vib + vib_step_);
      depth *= vib_fade_;
      step *= sweep;
    }
    vib_ = vib;
    depth_ = depth;
  }
  step_ = step;
}

void VoiceRenderer::oscillate(const float* dt, float* out, int count) {
  // Single precision within a block is plenty for a phase, and faster.
  float phase = float(phase_);
  const auto run = [&](auto wave) {
    for (int i = 0; i < count; ++i) {
      out[i] = wave(phase, dt[i]);
      phase += dt[i];
      if (phase >= 1) phase -= 1;
    }
  };
  switch (v_.shape) {
    case Shape::sine:
      run([](float p, float) { return sine_at(p); });
      break;
    case Shape::saw:
      run([](float p, float d) { return 2 * p - 1 - blep(p, d); });
      break;
    case Shape::square: {
      const float duty = float(v_.duty);
      run([duty](float p, float d) {
        const float q = p + 1 - duty;
        return (p < duty ? 1.0f : -1.0f) + blep(p, d) - blep(q >= 1 ? q - 1 : q, d);
      });
      break;
    }
    case Shape::triangle:
      run([](float p, float) { return 1 - 4 * std::fabs(p - 0.5f); });
      break;
    case Shape::noise: {
      // A new value each time the phase wraps: white when freq is 0, crunchier when low.
      Noise noise = noise_;
      float held = held_;
      for (int i = 0; i < count; ++i) {
        phase += dt[i];
        if (dt[i] <= 0 || phase >= 1) {
          held = noise.next();
          phase -= float(static_cast<int>(phase));
        }
        out[i] = held;
      }
      noise_ = noise;
      held_ = held;
      break;
    }
  }
  phase_ = phase;
}

void VoiceRenderer::filter(float* out, int count) {
  if (v_.lowpass > 0) {
    float a = a_, z1 = z1_, z2 = z2_;
    double cutoff = cutoff_;
    const double sweep = cutoff_sweep_;
    const bool two = v_.lowpass_poles > 1;
    // A swept cutoff moves slowly: working its coefficient out every 8 samples is enough.
    const double sweep8 = sweep * sweep * sweep * sweep * sweep * sweep * sweep * sweep;
    for (int i = 0; i < count; ++i) {
      if (sweep != 1 && ((done_ + i) & 7) == 0) {
        a = float(cutoff_coefficient(cutoff));
        cutoff *= sweep8;
      }
      z1 = (1 - a) * z1 + a * out[i];
      if (two) z2 = (1 - a) * z2 + a * z1;
      out[i] = two ? z2 : z1;
    }
    a_ = a;
    z1_ = z1;
    z2_ = z2;
    cutoff_ = cutoff;
  }
  if (v_.highpass > 0) {
    OnePole hp = hp_;
    for (int i = 0; i < count; ++i)
      out[i] = hp.highpass(out[i]);
    hp_ = hp;
  }
}

// Envelope, loudness and tremolo, one stage at a time; each stage's level follows from the
// sample's index alone, so the loops carry nothing from sample to sample. The release falls in a
// straight line to silence at the end.
void VoiceRenderer::level(float* out, int count) {
  const Envelope& e = v_.env;
  const float amp = float(v_.amp);
  const int d = done_;
  int k = 0;
  const int attack_end = std::max(0, std::min(count, std::min(attack_, gate_) - d));
  if (attack_end > 0) {
    const float step = amp / float(attack_);
    for (; k < attack_end; ++k)
      out[k] *= step * float(d + k);
    level_ = double(d + k - 1) / attack_;
  }
  const int gate_end = std::max(k, std::min(count, gate_ - d));
  if (gate_end > k) {
    const float base = float(e.sustain), range = float(1 - e.sustain);
    if (e.exponential) {
      const float fall = float(fall_);
      const int first = k;
      for (; k < gate_end; ++k) {
        out[k] *= amp * (base + range * fall * float(powers_[std::size_t(k - first)]));
      }
      level_ = base + range * fall * powers_[std::size_t(k - 1 - first)];
      fall_ *= powers_[std::size_t(k - first)];
    } else {
      const float step = float(decay_step_);
      const int from = attack_ - d;
      for (; k < gate_end; ++k)
        out[k] *= amp * std::max(base, 1 - step * float(k - from));
      level_ = std::max(double(base), 1 - decay_step_ * (k - 1 - from));
    }
  }
  if (k < count) {
    if (d + k == gate_) release_step_ = level_ / std::max(1, release_);
    const float step = float(release_step_) * amp;
    const int end = n_ - d;
    for (; k < count; ++k)
      out[k] *= step * float(end - k);
  }
  if (v_.tremolo_depth != 0) {
    // The wobble starts at full loudness and dips by depth once a cycle.
    const float depth = float(v_.tremolo_depth), step = float(trem_step_);
    float trem = float(trem_);
    for (int k = 0; k < count; ++k) {
      const float t = trem + 0.75f;
      out[k] *= 1 - depth * (0.5f - 0.5f * sine_at(t >= 1 ? t - 1 : t));
      trem += step;
      if (trem >= 1) trem -= 1;
    }
    trem_ = trem;
  }
}

}  // namespace art::synth
