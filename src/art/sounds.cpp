// Every sound of the game, synthesised at start-up.
#include "art/sounds.hpp"

#include <string>

#include "art/synth_cues.hpp"
#include "art/synth_music.hpp"

namespace art {

void add_sounds(rt::SoundBank& bank) {
  using namespace synth;
  const auto put = [&bank](const char* name, Wave wave) { bank.add({name, std::move(wave), 1}); };
  put("snd_disparar_o_recoger", shot_blip());
  put("snd_explosion", burst_pop());
  put("sonido_bomba", bomb_boom());
  put("snd_multiplier", chain_arpeggio());
  for (int n = 1; n <= 5; ++n)
    put(("snd_demon" + std::to_string(n)).c_str(), demon_laugh(n));
  put("snd_agujero_de_gusano", wormhole_warble());
  put("snd_muelle", spring_boing());
  put("snd_electricidad", electric_buzz());
  put("snd_hurry_up", hurry_alarm());
  put("snd_no_more_moves", sad_phrase());
  put("snd_bonus", bonus_chime());
  put("snd_trueno", thunder());
  put("snd_bg_juego_dia", day_music());
  put("snd_bg_juego_noche", night_music());
  put("snd_bg_juego_lluvia", rain_music());
}

}  // namespace art
