// What every kind of the game shares: its way to the game-wide record and to the sounds, which
// play only while the sound setting is on.
#pragma once

#include <string>

#include "core/state.hpp"
#include "platform/world.hpp"

namespace brelvonda {

class GameObject : public rt::Instance {
 public:
  Globals& g() const { return globals(world()); }
  bool sound_on() const { return g().musica == 1; }
  // With sound on: play the sound once.
  void sfx(const std::string& name) const {
    if (sound_on()) world().audio().play(name);
  }
  // With sound on: play the sound once, unless it is already playing.
  void sfx_once(const std::string& name) const {
    if (sound_on() && !world().audio().is_playing(name)) world().audio().play(name);
  }
  void stop_sound(const std::string& name) const {
    if (world().audio().is_playing(name)) world().audio().stop(name);
  }
};

// Transparent now, fading in over 45 steps after a delay.
inline void fade_in_after(rt::Instance& i, int delay) {
  i.image_alpha = 0;
  i.tween_fade(0, 1, 45, rt::Ease::linear, delay);
}

// The three weather musics, by weather value.
const char* weather_music(const Globals& g);  // nullptr when the weather is none of them
void stop_weather_musics(rt::World& world);

}  // namespace brelvonda
