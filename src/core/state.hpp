// The game-wide state record: the values that live for the whole run, by the names the game
// gives them. Every kind reads and writes them directly; none keeps a private copy.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/hooks.hpp"
#include "core/key_state.hpp"
#include "core/level_phase.hpp"
#include "core/options.hpp"
#include "core/values.hpp"
#include "platform/fields.hpp"
#include "platform/types.hpp"
#include "platform/world.hpp"

namespace brelvonda {

// A second, in steps: at most three flashes show in any one.
constexpr std::int64_t flash_window = 60;

struct Globals : rt::UserState {
  // Constants, set by start-up.
  double dia = 0, noche = 0, lluvia = 0;  // weather values
  double arcade = 0, relax = 0;           // mode values, also the bar factor
  double disparar = 0, recoger = 0;       // turn values
  double vel_disparo = 0;                 // vertical speed of a flying shot
  double vel_bolas = 0;                   // vertical speed of every new ball
  double total_niveles = 0;
  std::string kuki;  // the saved-progress file

  // Saved values, read at start-up.
  double veces_jugado = 0;
  double nivel_arcade = 0, nivel_relax = 0;
  double musica = 0;
  double hscore = 0;
  double helped1 = 0;
  // The player's settings, 0 to 100 and 0 or 1. They change what is heard and seen, never a
  // rule, so the record's dump leaves them out.
  double music_volume = 100, effects_volume = 100;
  double reduced_flashes = 0;
  // The push timer's period as a multiple of the mode's own (1, 2 or 4), or 0 for no push but the
  // player's own: an assist, saved as game_speed. Unlike the settings above it changes when rows
  // come, so the dump shows it whenever it is not 1.
  double game_speed = 1;

  // Run values.
  std::optional<Mode> mode;
  double image_index_rocas = 0;
  std::optional<double> mi, ma;
  std::optional<double> puntos_sig_nivel;
  std::optional<Weather> pantalla;
  double tiempo_barra = 0;
  bool pulsado = false;
  Turn turno = Turn::none;
  std::optional<double> destx;
  double score = 0;
  double nuevos_puntos = 0;
  double multiplier = 0;
  bool loaded = false;  // an interstitial has been reported loaded
  // An earlier level chosen again on the level-select panel and being played: its win keeps
  // its best but raises no level. Unset while the mode's level counter is the level played.
  std::optional<double> replay_level;
  // How the level of this room stands; a new room starts playing.
  LevelPhase phase = LevelPhase::playing;

  // The best total of each won level in each mode, saved as best_arcade_N and best_relax_N;
  // 0 for a level not yet won. Index 0 is unused. Not in the dump.
  std::array<double, 51> best_arcade{}, best_relax{};
  // The best of each level won with an assist (a slower timer or none at some moment of the
  // level, or a hint asked for), kept apart: saved as assisted_best_arcade_N and
  // assisted_best_relax_N, it never replaces the mode's own best. Not in the dump.
  std::array<double, 51> assisted_best_arcade{}, assisted_best_relax{};
  // The level being played has had an assist; in the dump only when it has.
  bool assisted = false;
  // The steps at which the last three bright flashes began, so that no fourth shows within
  // flash_window steps of the first (fx/flash_look.hpp). What is seen, never a rule: not in the
  // dump.
  std::array<std::int64_t, 3> flash_starts{-flash_window, -flash_window, -flash_window};
  // The high score a win has saved with the points and bonus rows still to land; the high-score
  // text counts up to it on the panel, and a player who leaves the panel sooner finds it at the
  // next level start. Not in the dump.
  double hscore_earned = 0;

  // Handles made by start-up.
  rt::FontId fuente_puntos = -1, fuente_puntos_level_completed = -1, fuente_puntos_negativos = -1,
             fuente_score = -1, fuente_hscore = -1, fuente_objetivo = -1, fuente_multiplier = -1,
             fuente_reloj_score = -1, fuente_bonus = -1, fuente_cartel_level = -1;
  int Sname1 = -1, particle1 = -1, emitter1 = -1;
  int Sname2 = -1, particle2 = -1, emitter2 = -1;

  // How this run was started, the answers of the higher layers and where the keys stand (not
  // part of the record).
  Options options;
  Hooks hooks;
  KeyState keys;

  void fields(rt::Fields& out) const override;
  void room_starts() override { phase = LevelPhase::playing; }

  // What every level start (a level's controller, the tutorial's) sets afresh.
  void start_level() {
    pulsado = false;
    set_turn(Turn::collect);
    nuevos_puntos = 0;
    multiplier = 0;
    tiempo_barra = 1200;
    score = 0;
    phase = LevelPhase::playing;
    assisted = game_speed != 1;
    if (hscore < hscore_earned) hscore = hscore_earned;
  }

  // The current mode's level counter.
  double& level_counter() { return is_relax() ? nivel_relax : nivel_arcade; }
  // The level being played: the one chosen again, or else the mode's level counter.
  double played_level() { return replay_level ? *replay_level : level_counter(); }
  // The current mode's best of level n (1 to 50), or nullptr outside them; with_assist, the
  // best of the level won with an assist.
  double* best_of(double n, bool with_assist = false) {
    if (!(n >= 1 && n <= 50) || n != static_cast<int>(n)) return nullptr;
    auto& bests = with_assist ? (is_relax() ? assisted_best_relax : assisted_best_arcade)
                              : (is_relax() ? best_relax : best_arcade);
    return &bests[static_cast<std::size_t>(n)];
  }
  bool is_arcade() const { return mode == Mode::arcade; }
  bool is_relax() const { return mode == Mode::relax; }
  // The factor of the timer bar's period: the mode's number, 1 outside a mode.
  double mode_factor() const { return mode ? value(*mode) : 1; }

  bool turn_is(Turn t) const { return turno == t; }
  void set_turn(Turn t) { turno = t; }
  bool weather_is(Weather w) const { return pantalla == w; }
};

inline Globals& globals(rt::World& world) {
  return *static_cast<Globals*>(world.user());
}
inline const Globals& globals(const rt::World& world) {
  return *static_cast<const Globals*>(world.user());
}

// The answers of the higher layers, for the lower ones.
inline const Hooks& hooks(const rt::World& world) {
  return globals(world).hooks;
}

}  // namespace brelvonda
