/*
 * Chooses the music that goes with the record's weather, and stops whichever weather music is
 * playing.
 */
#include "core/object.hpp"

namespace brelvonda {

const char* weather_music(const Globals& g) {
  // The comparisons below read through the optional, which must hold a value.
  if (!g.pantalla) return nullptr;
  if (*g.pantalla == g.dia) return "snd_bg_juego_dia";
  if (*g.pantalla == g.noche) return "snd_bg_juego_noche";
  if (*g.pantalla == g.lluvia) return "snd_bg_juego_lluvia";
  return nullptr;
}

void stop_weather_musics(rt::World& world) {
  for (const char* m : {"snd_bg_juego_dia", "snd_bg_juego_noche", "snd_bg_juego_lluvia"}) {
    if (world.audio().is_playing(m)) world.audio().stop(m);
  }
}

}  // namespace brelvonda
