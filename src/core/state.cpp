/*
 * Writes the game-wide record out as named fields for the dump, in a fixed order: constants, saved
 * values, run values, then the handles made at start-up.
 */
#include "core/state.hpp"

namespace brelvonda {

namespace {
// Keeps an unset optional unset instead of turning it into 0: relax gives 1.5, no mode gives an
// empty value.
template <class E>
std::optional<double> number(const std::optional<E>& v) {
  // The explicit optional type is needed, as a plain double and nullopt have no common type for
  // the conditional.
  return v ? std::optional<double>(value(*v)) : std::nullopt;
}
}  // namespace

// An entry added here without a condition shows up in every dump.
void Globals::fields(rt::Fields& out) const {
  out.put("dia", dia);
  out.put("noche", noche);
  out.put("lluvia", lluvia);
  out.put("arcade", arcade);
  out.put("relax", relax);
  out.put("disparar", disparar);
  out.put("recoger", recoger);
  out.put("vel_disparo", vel_disparo);
  out.put("vel_bolas", vel_bolas);
  out.put("total_niveles", total_niveles);
  out.put("kuki", kuki);
  out.put("veces_jugado", veces_jugado);
  out.put("nivel_arcade", nivel_arcade);
  out.put("nivel_relax", nivel_relax);
  out.put("musica", musica);
  out.put("hscore", hscore);
  out.put("helped1", helped1);
  out.put("mode", number(mode));
  out.put("image_index_rocas", image_index_rocas);
  out.put("mi", mi);
  out.put("ma", ma);
  out.put("puntos_sig_nivel", puntos_sig_nivel);
  out.put("pantalla", number(pantalla));
  out.put("tiempo_barra", tiempo_barra);
  out.put("pulsado", pulsado);
  // Never unset, so it needs no number(): before the first level it is 0.
  out.put("turno", value(turno));
  out.put("destx", destx);
  out.put("score", score);
  out.put("nuevos_puntos", nuevos_puntos);
  out.put("multiplier", multiplier);
  out.put("loaded", loaded);
  // Written only while an earlier level is replayed, so ordinary dumps lack the entry.
  if (replay_level) out.put("replay_level", *replay_level);
  if (phase != LevelPhase::playing) out.put("phase", phase_name(phase));
  // A timer switched off is 0, so it is written too.
  if (game_speed != 1) out.put("game_speed", game_speed);
  if (assisted) out.put("assisted", true);
  out.put("fuente_puntos", fuente_puntos);
  out.put("fuente_puntos_level_completed", fuente_puntos_level_completed);
  out.put("fuente_puntos_negativos", fuente_puntos_negativos);
  out.put("fuente_score", fuente_score);
  out.put("fuente_hscore", fuente_hscore);
  out.put("fuente_objetivo", fuente_objetivo);
  out.put("fuente_multiplier", fuente_multiplier);
  out.put("fuente_reloj_score", fuente_reloj_score);
  out.put("fuente_bonus", fuente_bonus);
  out.put("fuente_cartel_level", fuente_cartel_level);
  out.put("Sname1", Sname1);
  out.put("particle1", particle1);
  out.put("emitter1", emitter1);
  out.put("Sname2", Sname2);
  out.put("particle2", particle2);
  out.put("emitter2", emitter2);
}

}  // namespace brelvonda
