#include <algorithm>
#include <cmath>

#include "platform/audio.hpp"
#include "platform/trace.hpp"
#include "platform/types.hpp"

namespace rt {

SoundId SoundBank::add(Sound sound) {
  if (!sound.samples.empty()) {
    sound.length_steps = int((sound.samples.size() + samples_per_step - 1) / samples_per_step);
  }
  if (sound.length_steps < 1) sound.length_steps = 1;
  const auto found = by_name_.find(sound.name);
  if (found != by_name_.end()) {
    sounds_[std::size_t(found->second)] = std::move(sound);
    return found->second;
  }
  const SoundId id = SoundId(sounds_.size());
  by_name_.emplace(sound.name, id);
  sounds_.push_back(std::move(sound));
  return id;
}

SoundId SoundBank::find(const std::string& name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? -1 : found->second;
}

void Mixer::start(const std::string& name, bool looping) {
  if (trace_) trace_->emit("sound", {{"name", name}, {"action", looping ? "loop" : "play"}});
  const SoundId id = bank_.find(name);
  if (id < 0) return;
  Voice v;
  v.sound = id;
  v.looping = looping;
  v.steps_left = bank_.get(id).length_steps;
  voices_.push_back(v);
}

void Mixer::play(const std::string& name) { start(name, false); }
void Mixer::loop(const std::string& name) { start(name, true); }

bool Mixer::is_playing(const std::string& name) const {
  const SoundId id = bank_.find(name);
  return std::any_of(voices_.begin(), voices_.end(),
                     [id](const Voice& v) { return v.sound == id; });
}

void Mixer::stop(const std::string& name) {
  if (trace_) trace_->emit("sound", {{"name", name}, {"action", "stop"}});
  const SoundId id = bank_.find(name);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [id](const Voice& v) { return v.sound == id; }),
                voices_.end());
}

void Mixer::set_volume(const std::string& name, double volume, double ms) {
  if (trace_) {
    trace_->emit("sound", {{"name", name}, {"action", "volume"}, {"value", volume}});
  }
  const SoundId id = bank_.find(name);
  // A fade of ms milliseconds takes ms * 60 / 1000 steps, at least one.
  const double steps = std::max(1.0, std::ceil(ms * steps_per_second / 1000.0 - epsilon));
  for (auto& v : voices_) {
    if (v.sound != id) continue;
    v.target = volume;
    v.fade_per_step = (volume - v.volume) / steps;
  }
}

double Mixer::volume(const std::string& name) const {
  const SoundId id = bank_.find(name);
  for (const auto& v : voices_) {
    if (v.sound == id) return v.volume;
  }
  return 1;
}

void Mixer::stop_all() { voices_.clear(); }

void Mixer::mix_step(std::vector<std::int16_t>& out) {
  out.assign(std::size_t(samples_per_step) * 2, 0);
  if (muted_ || voices_.empty()) return;
  scratch_.assign(std::size_t(samples_per_step), 0.0f);
  for (const auto& v : voices_) {
    const auto& samples = bank_.get(v.sound).samples;
    if (samples.empty()) continue;
    const auto n = static_cast<long long>(samples.size());
    const float gain = float(v.volume);
    for (int i = 0; i < samples_per_step; ++i) {
      long long p = v.position + i;
      if (p >= n) {
        if (!v.looping) break;
        p %= n;
      }
      scratch_[std::size_t(i)] += samples[std::size_t(p)] * gain;
    }
  }
  for (int i = 0; i < samples_per_step; ++i) {
    // A soft limit keeps many voices from clipping harshly.
    const float s = std::tanh(scratch_[std::size_t(i)]);
    const auto v = static_cast<std::int16_t>(std::lround(s * 32000.0f));
    out[std::size_t(i) * 2] = v;
    out[std::size_t(i) * 2 + 1] = v;
  }
}

void Mixer::advance_step() {
  for (auto& v : voices_) {
    v.position += samples_per_step;
    if (v.fade_per_step != 0) {
      v.volume += v.fade_per_step;
      if ((v.fade_per_step < 0 && v.volume <= v.target) ||
          (v.fade_per_step > 0 && v.volume >= v.target)) {
        v.volume = v.target;
        v.fade_per_step = 0;
      }
    }
    if (v.looping) {
      const auto n = static_cast<long long>(bank_.get(v.sound).samples.size());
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
