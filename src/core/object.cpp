/*
 * Names the music that goes with the weather, and stops whichever weather music is playing. Both
 * functions spell out the same three names, which must stay equal.
 */
#include "core/object.hpp"

namespace brelvonda {

const char* weather_music(const Globals& g) {
  if (g.weather_is(Weather::day)) return "snd_bg_juego_dia";
  if (g.weather_is(Weather::night)) return "snd_bg_juego_noche";
  if (g.weather_is(Weather::rain)) return "snd_bg_juego_lluvia";
  return nullptr;
}

void stop_weather_musics(rt::World& world) {
  for (const char* m : {"snd_bg_juego_dia", "snd_bg_juego_noche", "snd_bg_juego_lluvia"}) {
    if (world.audio().is_playing(m)) world.audio().stop(m);
  }
}

}  // namespace brelvonda
