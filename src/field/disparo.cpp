#include "field/disparo.hpp"

#include <string>

#include "core/number_text.hpp"
#include "field/agujero_de_gusano.hpp"
#include "field/beam_hit.hpp"
#include "field/bola.hpp"
#include "field/bomba.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/estela.hpp"
#include "field/falling_piece.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"
#include "field/hipervelocidad.hpp"
#include "field/match.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tiempo.hpp"
#include "field/turn.hpp"

namespace brelvonda {

// --- Attaching: the shot becomes a ball of the field ---------------------------------------------

// A ball attached below a piece that the push moves down goes on with it, and lands a row
// below where that piece lands.
void disparo::attach_at(double ax, double ay, const rt::Instance* above) {
  rt::World& w = world();
  const double f = image_index;
  auto& ball = w.create<bola>(ax, ay);
  ball.image_index = f;
  if (above) {
    ball.follow_tween(rt::TweenKind::move, above->tween_state(rt::TweenKind::move), ax - above->x,
                      ay - above->y);
  }
  match_request(w, ax, ay, f);
  end_turn(w);
  destroy();
}

// A shot launched while the field hangs down to the launcher (the push that fails the level)
// can meet two pieces of a column at once: it goes below the lowest of them, never into a cell
// that holds one.
void disparo::attach_below(const rt::Instance& p) {
  const rt::Instance* above = &p;
  while (const rt::Instance* below =
             world().at_point(rt::kind_id<objetos>(), above->x, above->y + grid::cell)) {
    above = below;
  }
  attach_at(above->x, above->y + grid::cell, above);
}

void disparo::attach_top() {
  // Only a shot sent on above the field by a wormhole on the top row finds that cell taken: it
  // comes back down as a falling piece instead of being put on top of the piece there.
  if (world().at_point(rt::kind_id<objetos>(), x, grid::top_row_y)) {
    fall_back();
    return;
  }
  attach_at(x, grid::top_row_y);
}

void disparo::collision_limite_arriba(limite_arriba&) {
  if (!flying()) return;
  attach_top();
}

void disparo::collision_bola(bola& b) {
  if (!flying()) return;
  if (image_index < 19) {
    attach_below(b);
    return;
  }
  clear_column(b);
}

void disparo::collision_roca(roca& r) {
  if (!flying()) return;
  attach_below(r);
}
void disparo::collision_base_izquierda(base_rayo_izquierda& b) {
  if (!flying()) return;
  attach_below(b);
}
void disparo::collision_base_derecha(base_rayo_derecha& b) {
  if (!flying()) return;
  attach_below(b);
}

// --- The vertical bomb ---------------------------------------------------------------------------

namespace {
// Wormholes and laser bases are spared, and so are the pieces' pairs they belong to.
bool spared(rt::World& w, double x, double y) {
  return w.at_point<agujero_de_gusano1>(x, y) || w.at_point<agujero_de_gusano2>(x, y) ||
         w.at_point<base_rayo_izquierda>(x, y) || w.at_point<base_rayo_derecha>(x, y);
}
}  // namespace

void disparo::clear_column(bola& hit) {
  rt::World& w = world();
  const double cx = x;
  for (double j = hit.y; j >= grid::top_row_y - rt::epsilon; j -= grid::cell) {
    if (spared(w, cx, j)) continue;
    if (rt::Instance* piece = w.at_point(rt::kind_id<objetos>(), cx, j)) {
      remove_for_points(w, *piece, cx, j);
    }
  }
  end_turn(w);
  destroy();
}

// --- The penalty pieces: the bomb, the shuffle, the time piece and hyper speed ------------------

void disparo::collision_bomba(bomba& b) {
  if (!flying()) return;
  rt::World& w = world();
  sfx_once("sonido_bomba");
  hooks(w).penalty_popup(w, b.x, b.y);
  end_turn(w);
  b.destroy();
  hooks(w).particle_burst(w, x, y);
  // Only the running score counts here, not points still on their way.
  if (g().score == 0) hooks(w).restart_with_push(w, {});
  destroy();
}

void disparo::collision_mezclar(mezclar& m) {
  if (!flying()) return;
  rt::World& w = world();
  rt::Random& r = w.random();
  if (sound_on()) {
    const std::string demon = "snd_demon" + decimal(r.integer(1, 5));
    if (!w.audio().is_playing(demon)) w.audio().play(demon);
  }
  // Every end value is a whole number of turns, so each ball ends upright.
  for (bola* b : w.all<bola>()) {
    b->tween_rotate(0, r.choose<double>({-2520, -720, -360, 360, 720, 1080, 1440}), 60,
                    rt::Ease::linear);
  }
  hooks(w).recolour_after_shuffle(w);
  debris_burst(w, x, y, image_index);
  hooks(w).penalty_popup(w, m.x, m.y);
  end_turn(w);
  m.destroy();
  destroy();
}

void disparo::collision_tiempo(tiempo& t) {
  if (!flying()) return;
  rt::World& w = world();
  debris_burst(w, x, y, image_index);
  hooks(w).freeze(w);
  hooks(w).penalty_popup(w, t.x, t.y);
  debris_burst(w, x, y, image_index);
  end_turn(w);
  t.destroy();
  destroy();
}

void disparo::collision_hipervelocidad(hipervelocidad& h) {
  if (!flying()) return;
  rt::World& w = world();
  debris_burst(w, x, y, image_index);
  hooks(w).penalty_popup(w, h.x, h.y);
  end_turn(w);
  h.destroy();
  // The new bar is made with the shortened period; its first push sets it back.
  hooks(w).restart_with_push(w, [&w] {
    globals(w).tiempo_barra *= 0.66;
    hooks(w).screen_flash(w);
  });
  hooks(w).hurry_up(w);
  destroy();
}

// --- Wormholes and the spring: they send the piece on, or back, and keep it in play -------------

void disparo::fall_back() {
  make_falling_piece(world(), x, y, image_index);
  world().destroy_all<estela_abajo>();
  destroy();
}

namespace {
// A piece at the exit that would take the shot into the field below itself blocks the passage:
// the cell below it is the partner's own.
bool exit_taken(rt::World& w, double x, double y) {
  return w.at_point<bola>(x, y) || w.at_point<roca>(x, y) ||
         w.at_point<base_rayo_izquierda>(x, y) || w.at_point<base_rayo_derecha>(x, y);
}
}  // namespace

// Input stays locked and the turn stays shoot: the flight goes on, or the piece comes back.
void disparo::pass_wormhole(rt::Instance* partner) {
  rt::World& w = world();
  if (!w.exists<muelle>()) hooks(w).screen_flash(w);
  // A wormhole without its partner lets nothing through: the piece comes back.
  if (partner && !exit_taken(w, partner->x, partner->y - grid::cell)) {
    x = partner->x;
    y = partner->y - grid::cell;
    for (auto* trail : w.all<estela_abajo>())
      trail->visible = false;
    return;
  }
  sfx("snd_agujero_de_gusano");
  fall_back();
}

void disparo::collision_agujero1(agujero_de_gusano1&) {
  if (!flying()) return;
  pass_wormhole(world().first<agujero_de_gusano2>());
}
void disparo::collision_agujero2(agujero_de_gusano2&) {
  if (!flying()) return;
  pass_wormhole(world().first<agujero_de_gusano1>());
}

void disparo::collision_muelle(muelle&) {
  if (!flying()) return;
  rt::World& w = world();
  stop_sound("snd_disparar_o_recoger");
  sfx("snd_muelle");
  if (!w.exists<agujero_de_gusano1>()) hooks(w).screen_flash(w);
  const double frame = image_index, tx = x, ty = y - grid::half_cell;
  fall_back();
  auto& trail = w.create<estela_arriba>(tx, ty);
  trail.image_index = frame;
  trail.image_speed = 0;
  trail.visible = true;
  trail.vspeed = 36;
}

// --- The multi-lightning and the laser ----------------------------------------------------------

// The shot goes; the multi-lightning strikes with its colour, and ends the turn when it has.
void disparo::collision_multirayo(multirayo& m) {
  if (!flying()) return;
  rt::World& w = world();
  debris_burst(w, x, y, image_index);
  w.destroy_all<estela_abajo>();
  m.im_index_a_destruir = image_index;
  m.set_alarm(0, 1);
  destroy();
}

void beam_crosses(rt::World& world, double x, double y) {
  if (disparo* shot = world.at_point<disparo>(x, y)) shot->laser_hit();
}

void disparo::laser_hit() {
  rt::World& w = world();
  end_turn(w);
  hooks(w).penalty_popup(w, x, y);
  hooks(w).particle_burst(w, x, y);
  debris_burst(w, x, y, image_index);
  destroy();
  hooks(w).restart_with_push(w, {});
}

}  // namespace brelvonda
