/*
 * Plays sounds by name and mixes them one step at a time into 16-bit stereo. Starting a sound adds
 * a voice that refers to it by id; mix_step renders the voices without changing them, and
 * advance_step afterwards moves their positions, fades and remaining steps on. Both take a fading
 * voice's next volume from volume_after_step, so the volume that closes one step opens the next.
 * Stopped voices move to tails_, to be faded out in the next mix.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio.hpp"
#include "platform/trace.hpp"
#include "platform/types.hpp"

namespace rt {

namespace {

// Rounds up, so that a last partly filled step is still played: one sample more than
// samples_per_step gives 2 steps. Without samples the given length stays, but is at least 1.
void settle_length(Sound& sound) {
  if (!sound.samples.empty()) {
    sound.length_steps = int((sound.samples.size() + samples_per_step - 1) / samples_per_step);
  }
  if (sound.length_steps < 1) sound.length_steps = 1;
}

}  // namespace

SoundId SoundBank::add(Sound sound) {
  settle_length(sound);
  return FirstUseBank::add(std::move(sound));
}

SoundId SoundBank::add_made_on_first_use(std::string name, SoundMaking make, bool music) {
  Sound known;
  known.name = std::move(name);
  known.music = music;
  return FirstUseBank::add_made_on_first_use(std::move(known),
                                             [make = std::move(make)](Sound& sound) {
                                               // The length can only be settled here, once the
                                               // samples exist.
                                               sound.samples = make();
                                               settle_length(sound);
                                             });
}

SoundId SoundBank::add_made_in_parts(std::string name, SoundPartsMaking start, bool music) {
  Sound known;
  known.name = std::move(name);
  known.music = music;
  return FirstUseBank::add_made_in_parts(
      std::move(known), [start = std::move(start), parts = SoundParts()](Sound& sound) mutable {
        // The closure keeps parts between calls, so each call carries on from the last one; false
        // means there is more to make. Clearing it at the end frees whatever the maker held.
        if (!parts) parts = start();
        if (!parts(sound.samples)) return false;
        parts = nullptr;
        settle_length(sound);
        return true;
      });
}

void Mixer::start(const std::string& name, bool looping) {
  // Traced before the lookup, so a name the bank does not know still shows up in the trace.
  if (trace_) trace_->emit("sound", {{"name", name}, {"action", looping ? "loop" : "play"}});
  const SoundId id = bank_.find(name);
  if (id < 0) return;
  Voice v;
  v.sound = id;
  v.looping = looping;
  v.steps_left = bank_.get(id).length_steps;
  voices_.push_back(v);
}

void Mixer::play(const std::string& name) {
  start(name, false);
}
void Mixer::loop(const std::string& name) {
  start(name, true);
}

bool Mixer::is_playing(const std::string& name) const {
  const SoundId id = bank_.find(name);
  return std::any_of(voices_.begin(), voices_.end(),
                     [id](const Voice& v) { return v.sound == id; });
}

void Mixer::stop(const std::string& name) {
  if (trace_) trace_->emit("sound", {{"name", name}, {"action", "stop"}});
  const SoundId id = bank_.find(name);
  // Stable, because volume() answers with the first matching voice and the order of those left
  // must not change.
  const auto stopped = std::stable_partition(voices_.begin(), voices_.end(),
                                             [id](const Voice& v) { return v.sound != id; });
  tails_.insert(tails_.end(), stopped, voices_.end());
  voices_.erase(stopped, voices_.end());
}

void Mixer::set_volume(const std::string& name, double volume, double ms) {
  if (trace_) {
    trace_->emit("sound", {{"name", name}, {"action", "volume"}, {"value", volume}});
  }
  const SoundId id = bank_.find(name);
  // Written as a negation so that NaN becomes 0 as well as negative volumes.
  if (!(volume > 0)) volume = 0;
  // Whole steps, so that a fade lands on its target exactly when it is due.
  const double exact_steps = ms > 0 ? ms * steps_per_second / 1000.0 : 0;
  // Rounds up to whole steps, at least one. At 60 steps a second, 100 ms would give 6 and 101 ms
  // 7; epsilon keeps a rounding error just above 6 from costing a seventh.
  const int steps = exact_steps > 0 ? std::max(1, int(std::ceil(exact_steps - epsilon))) : 0;
  for (auto& v : voices_) {
    if (v.sound != id) continue;
    v.target = volume;
    v.fade_steps = steps;
    if (steps == 0) {
      v.volume = volume;
      v.fade_per_step = 0;
    } else {
      // Measured from the current volume, so a fade that replaces an unfinished one carries on
      // without a jump.
      v.fade_per_step = (volume - v.volume) / steps;
    }
  }
}

double Mixer::volume(const std::string& name) const {
  const SoundId id = bank_.find(name);
  for (const auto& v : voices_) {
    if (v.sound == id) return v.volume;
  }
  // With no such voice the answer is 1; volumes belong to voices, not to sounds.
  return 1;
}

void Mixer::set_gains(double effects, double music) {
  // Index 0 is effects and 1 is music. mix_step glides to new gains over its next step.
  gain_[0] = std::clamp(effects, 0.0, 1.0);
  gain_[1] = std::clamp(music, 0.0, 1.0);
}

void Mixer::stop_all() {
  tails_.insert(tails_.end(), voices_.begin(), voices_.end());
  voices_.clear();
}

double Mixer::volume_after_step(const Voice& v) {
  if (v.fade_steps <= 0) return v.volume;
  // The last step returns the target itself, as repeated adding could miss it by a rounding error.
  // From 1 to 0 in 4 steps: 0.75, 0.5, 0.25, 0.
  return v.fade_steps == 1 ? v.target : v.volume + v.fade_per_step;
}

void Mixer::mix_voice(const Voice& v, double gain_from, double gain_to) {
  const auto& samples = bank_.get(v.sound).samples;
  if (samples.empty()) return;
  const auto n = static_cast<long long>(samples.size());
  // The gain glides across the step so that fades and stops make no steps in the waveform.
  const float g0 = float(gain_from);
  // The glide would reach gain_to one sample past the end, which is where the next step begins.
  const float dg = float((gain_to - gain_from) / samples_per_step);
  for (int i = 0; i < samples_per_step; ++i) {
    long long p = v.position + i;
    if (p >= n) {
      // A sound played once leaves the rest of the step untouched; a looping one wraps, several
      // times if it is shorter than a step.
      if (!v.looping) break;
      p %= n;
    }
    scratch_[std::size_t(i)] += samples[std::size_t(p)] * (g0 + dg * float(i));
  }
}

namespace {

// Soft limit: untouched up to the knee, then bending smoothly towards full scale, so that many
// voices at once never wrap around or clip harshly.
float soft_limit(float x) {
  constexpr float knee = 0.8f;
  // NaN has no meaningful integer value for lround, so it becomes silence.
  if (std::isnan(x)) return 0;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  // The curve leaves the knee with slope 1, so there is no kink, and never passes 1, so the result
  // fits 16 bits: an input of 1.0 gives about 0.95.
  const float bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return x < 0 ? -bent : bent;
}

}  // namespace

void Mixer::mix_step(std::vector<std::int16_t>& out) {
  out.assign(std::size_t(samples_per_step) * 2, 0);
  // Before the first mix nothing was heard to glide from: it starts at the volumes asked.
  const double* from = mixed_ ? gain_mixed_ : gain_;
  mixed_ = true;
  const double to[2] = {gain_[0], gain_[1]};
  const bool silent = muted_ || (voices_.empty() && tails_.empty());
  if (!silent) {
    scratch_.assign(std::size_t(samples_per_step), 0.0f);
    for (const auto& v : voices_)
      mix_voice(v, v.volume * from[bus(v)], volume_after_step(v) * to[bus(v)]);
    for (const auto& v : tails_)
      mix_voice(v, v.volume * from[bus(v)], 0);
  }
  // Recorded for silent steps too, so that a later sound does not glide from outdated gains.
  gain_mixed_[0] = to[0];
  gain_mixed_[1] = to[1];
  if (silent) return;
  for (int i = 0; i < samples_per_step; ++i) {
    const float s = soft_limit(scratch_[std::size_t(i)]);
    const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    out[std::size_t(i) * 2] = v;
    out[std::size_t(i) * 2 + 1] = v;
  }
}

void Mixer::advance_step() {
  // The tails have had their one fading step; kept longer, they would sound again.
  tails_.clear();
  for (auto& v : voices_) {
    v.position += samples_per_step;
    if (v.fade_steps > 0) {
      // Must come before the countdown, since volume_after_step uses fade_steps to recognise the
      // last step.
      v.volume = volume_after_step(v);
      if (--v.fade_steps == 0) v.fade_per_step = 0;
    }
    if (v.looping) {
      const auto n = static_cast<long long>(bank_.get(v.sound).samples.size());
      // Keeps a looping position within the sound, however long it plays.
      if (n > 0) v.position %= n;
    } else {
      --v.steps_left;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.looping && v.steps_left <= 0; }),
                voices_.end());
}

}  // namespace rt
