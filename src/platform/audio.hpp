// Sounds and the mixer. A sound "plays" for its length in steps whatever the sound card does,
// so is_playing depends on steps only and tests can rely on it. Mixing makes samples_per_step
// stereo frames per step at 44100 Hz.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/first_use_bank.hpp"

namespace rt {

class Trace;

struct Sound {
  std::string name;
  std::vector<float> samples;  // mono, 44100 Hz, -1..1; may be empty (silent)
  int length_steps = 1;        // how long one play lasts
  bool music = false;          // mixed at the music's volume, not the effects'
};

using SoundId = int;

// The samples of a sound made later: a pure function, so they are the same whenever it runs.
using SoundMaking = std::function<std::vector<float>()>;
// The same a part at a time: each call makes the next part, and the last one (which returns
// true) leaves the whole samples in what it is given. start() gives a making at its first part.
using SoundParts = std::function<bool(std::vector<float>&)>;
using SoundPartsMaking = std::function<SoundParts()>;

// The sounds of the game. A sound's samples are made on its first use, or earlier; its first
// play waits for them, so a world always plays the same samples, however far the making has got.
class SoundBank : public FirstUseBank<Sound> {
 public:
  // Length in steps comes from the samples, or from length_steps when there are none.
  SoundId add(Sound sound);
  SoundId add_made_on_first_use(std::string name, SoundMaking make, bool music = false);
  // A long sound (a music) made a part a make_next, so that no frame waits for all of it.
  SoundId add_made_in_parts(std::string name, SoundPartsMaking start, bool music = false);
};

class Mixer {
 public:
  explicit Mixer(const SoundBank& bank) : bank_(bank) {}
  void set_trace(Trace* trace) { trace_ = trace; }
  void set_muted(bool muted) { muted_ = muted; }

  void play(const std::string& name);
  void loop(const std::string& name);
  bool is_playing(const std::string& name) const;
  void stop(const std::string& name);
  // Fade every playing voice of the sound to volume (at least 0) over ms milliseconds, which is
  // ms * 60 / 1000 steps rounded up; 0 ms sets it at once. Later plays start at full volume.
  void set_volume(const std::string& name, double volume, double ms);
  double volume(const std::string& name) const;
  // The player's volumes (0 to 1) for the music and for every other sound. They scale what is
  // mixed and nothing else: which sounds play, and for how long, stays the same. A change glides
  // across the next step's mix.
  void set_gains(double effects, double music);

  // End of step: mix this step's samples (interleaved stereo, samples_per_step frames) and
  // move every voice on by one step.
  void mix_step(std::vector<std::int16_t>& out);
  void advance_step();
  int voice_count() const { return int(voices_.size()); }
  void stop_all();

 private:
  struct Voice {
    SoundId sound = 0;
    bool looping = false;
    long long position = 0;  // samples played
    int steps_left = 0;      // for one-shot plays
    double volume = 1, target = 1, fade_per_step = 0;
    int fade_steps = 0;  // steps until volume lands on target
  };
  void start(const std::string& name, bool looping);
  // Volume a voice will have after this step's fade.
  static double volume_after_step(const Voice& v);
  void mix_voice(const Voice& v, double gain_from, double gain_to);
  int bus(const Voice& v) const { return bank_.get(v.sound).music ? 1 : 0; }
  const SoundBank& bank_;
  std::vector<Voice> voices_;
  // Voices stopped during this step: they ramp down to silence in its mix instead of clicking,
  // and no longer count as playing.
  std::vector<Voice> tails_;
  std::vector<float> scratch_;
  Trace* trace_ = nullptr;
  bool muted_ = false;
  double gain_[2] = {1, 1};        // effects, music: as asked
  double gain_mixed_[2] = {1, 1};  // as the last step's mix ended
  bool mixed_ = false;             // a step has been mixed
};

}  // namespace rt
