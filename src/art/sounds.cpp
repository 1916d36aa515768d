// Every sound of the game, synthesised in code.
#include "art/sounds.hpp"

#include "art/synth_cues.hpp"
#include "art/synth_music.hpp"

namespace art {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SoundMaker>& sound_makers() {
  using namespace synth;
  // Row order matters, since add_sounds adds to the bank in this order. Rows that stop after the
  // maker get music false and parts null. The demon lambdas capture nothing, so they convert to
  // the plain function pointer that make needs while fixing the laugh's number.
  static const std::vector<SoundMaker> makers = {
      {"snd_disparar_o_recoger", shot_blip},
      {"snd_explosion", burst_pop},
      {"sonido_bomba", bomb_boom},
      {"snd_multiplier", chain_arpeggio},
      {"snd_demon1", [] { return demon_laugh(1); }},
      {"snd_demon2", [] { return demon_laugh(2); }},
      {"snd_demon3", [] { return demon_laugh(3); }},
      {"snd_demon4", [] { return demon_laugh(4); }},
      {"snd_demon5", [] { return demon_laugh(5); }},
      {"snd_agujero_de_gusano", wormhole_warble},
      {"snd_muelle", spring_boing},
      {"snd_electricidad", electric_buzz},
      {"snd_hurry_up", hurry_alarm},
      {"snd_no_more_moves", sad_phrase},
      {"snd_bonus", bonus_chime},
      {"snd_trueno", thunder},
      {"snd_bg_juego_dia", day_music, true, day_music_parts},
      {"snd_bg_juego_noche", night_music, true, night_music_parts},
      {"snd_bg_juego_lluvia", rain_music, true, rain_music_parts},
      {"snd_peligro", danger_tone},
  };
  return makers;
}

// Synthesises each sound whole through make before returning, musics included; parts is not used
// here.
void add_sounds(rt::SoundBank& bank) {
  for (const SoundMaker& s : sound_makers())
    bank.add({s.name, s.make(), 1, s.music});
}

}  // namespace art
