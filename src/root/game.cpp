/*
 * Fills a runtime world with the whole game and hands back the name of the room to begin in. The
 * shared state is built first, with its options and its table of hooks; the world then receives
 * that state, the input reader, the overlay and the shell, and last the kinds, groups and rooms.
 * Each registration ties a C++ type to the name, sprite and collision handlers the runtime uses
 * for it. The hooks hold functions of the higher layers, so that lower code can ask for a flash, a
 * popup or a level's end without including their headers.
 */
#include "root/game.hpp"

#include "core/state.hpp"
#include "core/vars.hpp"
#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/bomba.hpp"
#include "field/bomba_vertical.hpp"
#include "field/check_explosion.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "field/group_members.hpp"
#include "field/groups.hpp"
#include "field/hipervelocidad.hpp"
#include "field/limite_arriba.hpp"
#include "field/limite_bajo.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/player.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tactil.hpp"
#include "field/tiempo.hpp"
#include "field/trozo_bola.hpp"
#include "fx/effects.hpp"
#include "fx/fondo_explosion.hpp"
#include "fx/lluvia.hpp"
#include "fx/rayo_new_item.hpp"
#include "fx/relamapgo_y_trueno.hpp"
#include "hud/popups.hpp"
#include "hud/score.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_bonus.hpp"
#include "levels/cartel_game_completed.hpp"
#include "levels/cartel_hurry_up.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"
#include "levels/cartel_select_level.hpp"
#include "levels/init.hpp"
#include "levels/level_end.hpp"
#include "levels/reloj_score.hpp"
#include "menus/controls.hpp"
#include "menus/menu.hpp"
#include "menus/shell.hpp"
#include "menus/social_event.hpp"
#include "menus/tutorial.hpp"
#include "menus/vk_back.hpp"
#include "root/rooms.hpp"

namespace brelvonda {

namespace {
// The kinds of the field: every piece, what a shot and a falling piece meet, the furniture of a
// play room. A kind's collisions are listed with it, in the order the runtime checks them.
void register_field_kinds(rt::World& w) {
  // These kinds carry no handlers of their own: where a meeting with one is handled in this
  // function, the handler is listed under the kind that runs into it, such as disparo or
  // bola_cayendo. A new piece that a shot must react to needs a line here and another under
  // disparo.
  w.add_kind<bola>("bola").sprite("spr_bola");
  w.add_kind<bomba>("bomba").sprite("spr_bomba");
  w.add_kind<roca>("roca").sprite("spr_roca");
  w.add_kind<mezclar>("mezclar").sprite("spr_mezclar");
  w.add_kind<tiempo>("tiempo").sprite("spr_tiempo");
  w.add_kind<hipervelocidad>("hipervelocidad").sprite("spr_hipervelocidad");
  w.add_kind<muelle>("muelle").sprite("spr_muelle");
  w.add_kind<agujero_de_gusano1>("agujero_de_gusano1").sprite("spr_agujero_de_gusano1");
  w.add_kind<agujero_de_gusano2>("agujero_de_gusano2").sprite("spr_agujero_de_gusano2");
  w.add_kind<base_rayo_izquierda>("base_rayo_izquierda").sprite("spr_base_rayo_izquierda");
  w.add_kind<base_rayo_derecha>("base_rayo_derecha").sprite("spr_base_rayo_derecha");
  w.add_kind<multirayo>("multirayo").sprite("spr_multirayo");
  w.add_kind<bomba_vertical>("bomba_vertical").sprite("spr_bomba_vertical");

  // Uses the sprite of bola, so the two start from the same picture. Handlers exist for the player
  // and both kinds of wormhole only; overlapping a resting bola calls nothing from this entry.
  w.add_kind<bola_cayendo>("bola_cayendo")
      .sprite("spr_bola")
      .collides<player>(&bola_cayendo::collision_player)
      .collides<agujero_de_gusano1>(&bola_cayendo::collision_agujero1)
      .collides<agujero_de_gusano2>(&bola_cayendo::collision_agujero2);
  // Order matters when a shot overlaps several things in one step: the upper limit is tested
  // first, then bola, then the special pieces. Of the thirteen kinds at the top of this function,
  // bomba_vertical alone has no handler here.
  w.add_kind<disparo>("disparo")
      .sprite("spr_bola")
      .collides<limite_arriba>(&disparo::collision_limite_arriba)
      .collides<bola>(&disparo::collision_bola)
      .collides<roca>(&disparo::collision_roca)
      .collides<base_rayo_izquierda>(&disparo::collision_base_izquierda)
      .collides<base_rayo_derecha>(&disparo::collision_base_derecha)
      .collides<bomba>(&disparo::collision_bomba)
      .collides<mezclar>(&disparo::collision_mezclar)
      .collides<tiempo>(&disparo::collision_tiempo)
      .collides<hipervelocidad>(&disparo::collision_hipervelocidad)
      .collides<muelle>(&disparo::collision_muelle)
      .collides<agujero_de_gusano1>(&disparo::collision_agujero1)
      .collides<agujero_de_gusano2>(&disparo::collision_agujero2)
      .collides<multirayo>(&disparo::collision_multirayo);
  w.add_kind<rayo>("rayo");
  w.add_kind<estela_arriba>("estela_arriba").sprite("spr_estela_arriba");
  w.add_kind<estela_abajo>("estela_abajo").sprite("spr_estela_abajo");

  w.add_kind<tactil>("tactil").sprite("spr_tactil");
  w.add_kind<player>("player").sprite("spr_player");
  w.add_kind<limite_arriba>("limite_arriba").sprite("spr_limite_arriba");
  // Names a group where the other entries name a kind, so one handler answers for each member of
  // objetos. A kind put into that group comes under this handler with no change here.
  w.add_kind<limite_bajo>("limite_bajo")
      .sprite("spr_limite_bajo")
      .collides_group<objetos>(&limite_bajo::collision_objetos);
  w.add_kind<chequea_colisiones>("chequea_colisiones");
  w.add_kind<trozo_bola>("trozo_bola").sprite("spr_trozo_bola");
  w.add_kind<check_explosion>("check_explosion")
      .sprite("spr_bola")
      .collides<bola>(&check_explosion::collision_bola);

  // Runs after the field kinds are added but before the upper ones, so a group set up here cannot
  // count on an upper kind being registered yet.
  register_groups(w);
}

// The kinds of the layers above the field, from the levels to the menus.
void register_upper_kinds(rt::World& w) {
  // None of the upper kinds has a collision handler in this list. Those without a sprite call,
  // such as init, score and puntos, are registered by type and name alone, so what they show has
  // to come from their own code.
  w.add_kind<init>("init");
  w.add_kind<barra>("barra").sprite("spr_barra");
  w.add_kind<reloj_score>("reloj_score");
  w.add_kind<cartel_hurry_up>("cartel_hurry_up").sprite("spr_cartel_hurry_up");
  w.add_kind<cartel_level_failed>("cartel_level_failed").sprite("spr_cartel_level_failed");
  w.add_kind<cartel_level_completed>("cartel_level_completed").sprite("spr_cartel_level_completed");
  w.add_kind<cartel_bonus>("cartel_bonus").sprite("spr_cartel_bonus");
  w.add_kind<comprueba_bonus>("comprueba_bonus");
  w.add_kind<cuadrados_bonus>("cuadrados_bonus").sprite("spr_cuadrados_bonus");
  w.add_kind<cartel_game_completed>("cartel_game_completed").sprite("spr_cartel_game_completed");
  w.add_kind<cartel_select_level>("cartel_select_level").sprite("spr_cartel_select_level");
  w.add_kind<item_bomba>("item_bomba").sprite("spr_item_bomba");
  w.add_kind<item_roca>("item_roca").sprite("spr_item_roca");
  w.add_kind<item_mezclar>("item_mezclar").sprite("spr_item_mezclar");
  w.add_kind<item_agujero>("item_agujero").sprite("spr_item_agujero");
  w.add_kind<item_bomba_vertical>("item_bomba_vertical").sprite("spr_item_bomba_vertical");
  w.add_kind<item_hipervelocidad>("item_hipervelocidad").sprite("spr_item_hipervelocidad");
  w.add_kind<item_tiempo>("item_tiempo").sprite("spr_item_tiempo");
  w.add_kind<item_muelle>("item_muelle").sprite("spr_item_muelle");
  w.add_kind<item_multirayo>("item_multirayo").sprite("spr_item_multirayo");
  w.add_kind<item_rayo>("item_rayo").sprite("spr_item_rayo");
  w.add_kind<score>("score");
  w.add_kind<hscore>("hscore");
  w.add_kind<xbonus>("xbonus");
  w.add_kind<puntos>("puntos");
  w.add_kind<puntos_level_completed>("puntos_level_completed");
  w.add_kind<puntos_negativos>("puntos_negativos");
  w.add_kind<multiplier>("multiplier");
  w.add_kind<fondo_explosion>("fondo_explosion").sprite("spr_fondo_explosion");
  w.add_kind<lluvia>("lluvia").sprite("spr_lluvia");
  // The kind's name and the sprite's name are separate strings and need not match, as here. Code
  // that looks either up must use the exact spelling registered.
  w.add_kind<relamapgo_y_trueno>("relamapgo_y_trueno").sprite("spr_relampago");
  w.add_kind<rayo_new_item>("rayo_new_item").sprite("spr_rayo_new_item");
  w.add_kind<titulo>("titulo").sprite("spr_titulo");
  w.add_kind<btn_play_relax>("btn_play_relax").sprite("spr_btn_play_relax");
  w.add_kind<btn_play_arcade>("btn_play_arcade").sprite("spr_btn_play_arcade");
  w.add_kind<btn_musica>("btn_musica").sprite("spr_btn_musica");
  w.add_kind<btn_share>("btn_share").sprite("spr_btn_share");
  w.add_kind<vk_back>("vk_back");
  w.add_kind<social_event>("social_event");
  w.add_kind<init_help>("init_help");
  w.add_kind<cartel_help1>("cartel_help1").sprite("spr_cartel_help1");
  w.add_kind<cartel_help2>("cartel_help2").sprite("spr_cartel_help2");
  // The two help areas share one picture but are separate types, so each can behave in its own
  // way.
  w.add_kind<tactil_help_1>("tactil_help_1").sprite("spr_tactil_help");
  w.add_kind<tactil_help_2>("tactil_help_2").sprite("spr_tactil_help");
}

// What the lower layers ask of the higher ones.
void answer_hooks(Hooks& h) {
  // The entries are addresses of free functions, so the table owns nothing. The hint entry is not
  // filled here; a program that has a planner sets it afterwards, as the hint test does with
  // bot::hint_for.
  h.screen_flash = &screen_flash;
  h.particle_burst = &particle_burst;
  h.points_popup = &points_popup;
  h.penalty_popup = &penalty_popup;
  h.chain_popup = &chain_popup;
  h.under_end_panel = &under_end_panel;
  h.level_end_test = &level_end_test;
  h.fail_level = &fail_level;
  h.restart_with_push = &restart_with_push;
  h.freeze = &freeze;
  h.hurry_up = &hurry_up;
  h.recolour_after_shuffle = &recolour_after_shuffle;
}
}  // namespace

std::string install(rt::World& world, const Options& options) {
  // Options and hooks are written before the state is moved into the world, because this pointer
  // is null after the move and nothing can be reached through it.
  auto state = std::make_unique<Globals>();
  state->options = options;
  answer_hooks(state->hooks);
  world.set_user(std::move(state));
  world.set_input_reader(&read_keys);
  world.set_overlay(&draw_key_marks);
  world.set_layer(std::make_unique<Shell>());
  world.add_kind<vars>("vars");
  register_field_kinds(world);
  register_upper_kinds(world);
  // Comes last, so the kinds and groups that a room may hold are already registered.
  register_rooms(world);
  // No room is entered here. The caller gets the name and may start elsewhere, as a run given
  // --start does.
  return "room_inicio";
}

}  // namespace brelvonda
