#include "field/player.hpp"

#include <algorithm>
#include <cmath>

#include "field/bola.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "field/falling_piece.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"
#include "field/turn.hpp"

namespace brelvonda {

void player::create() {
  depth = -2;
  x = world().room_width() / 2.0;
  y = grid::launcher_y;
  if (world().room_name() == "room_help1" || !sound_on()) return;
  if (const char* music = weather_music(g())) {
    if (!world().audio().is_playing(music)) world().audio().loop(music);
  }
}

// The claws reach out past the column's cell: under an edge column the launcher is drawn as far
// in as it must be to show whole. Where it stands, for every rule, stays the column's centre.
void player::draw() {
  rt::Canvas& c = world().canvas();
  if (!c.active() || !world().sprites().valid(sprite_index)) return;
  const rt::Sprite& s = world().sprites().get(sprite_index);
  const double scale = std::fabs(image_xscale);
  const double left = s.xorigin * scale, right = (s.width - s.xorigin) * scale;
  double shown_x = x;
  if (left + right < world().room_width()) {
    shown_x = std::clamp(shown_x, left, world().room_width() - right);
  }
  c.sprite(sprite_index, image_index, shown_x, y, image_xscale, image_yscale, image_angle,
           rt::c_white, image_alpha);
}

void move_request(rt::World& world, double destx) {
  globals(world).destx = destx;
  if (player* p = world.first<player>()) p->set_alarm(0, 1);
}

// The move under the tapped column. The launcher covers 30 pixels a step; the collect scan
// comes one step after the move ends, the launch two. Once the level is over the launcher
// stays: a tap taken in the very step the level ended would otherwise still be played.
void player::alarm0() {
  if (g().phase != LevelPhase::playing) return;
  const Globals& gl = g();
  const double destx = gl.destx.value_or(x);
  const double v = std::fabs(destx - x) / 30;
  tween_move(x, grid::launcher_y, destx, grid::launcher_y, v, rt::Ease::linear);
  if (gl.turn_is(Turn::collect)) {
    world().create<estela_arriba>(-500, -500).visible = false;
    set_alarm(2, v + 1);
  } else if (gl.turn_is(Turn::shoot)) {
    for (auto* shot : world().all<disparo>()) {
      shot->tween_move(shot->x, shot->y, destx, shot->y, v, rt::Ease::linear);
    }
    for (auto* trail : world().all<estela_abajo>()) {
      trail->tween_move(trail->x, trail->y, destx, trail->y, v, rt::Ease::linear);
    }
    set_alarm(1, v + 2);
  }
}

void player::alarm1() {
  sfx("snd_disparar_o_recoger");
  estela_abajo* trail = world().first<estela_abajo>();
  if (trail) trail->visible = true;
  if (disparo* shot = world().first<disparo>()) shot->vspeed = g().vel_disparo;
  if (trail) trail->vspeed = -36;
}

// The collect scan: from the bottom of the column up, every half cell. The lowest thing found
// decides: a ball is collected, a blocking piece refuses, nothing above it is looked at.
void player::alarm2() {
  // A level failed while the launcher moved collects nothing: the ball that failed it may hang
  // below the launcher already; nor does a completed game, whose panel takes no more taps. A
  // completed level still collects the ball it was moving for, so that its catch frees the input
  // (only a move that begins under the level-completed panel keeps it locked).
  const LevelPhase phase = g().phase;
  if (level_failed(phase) || game_completed(phase)) return;
  bola* ball = collectable_ball(world(), x);
  if (ball) {
    sfx("snd_disparar_o_recoger");
    make_falling_piece(world(), ball->x, ball->y,
                       ball->is_vertical_bomb() ? 19 : ball->image_index);
    for (auto* trail : world().all<estela_arriba>()) {
      trail->x = ball->x;
      trail->y = ball->y - grid::half_cell;
      trail->image_speed = 0;
      trail->image_index = ball->shown_frame();
      trail->visible = true;
      trail->vspeed = 36;
    }
    ball->destroy();
    return;
  }
  unlock_input(world());
}

bola* collectable_ball(const rt::World& world, double column_x) {
  for (int f = 35; f >= 0; --f) {
    const double py = grid::half_cell * f + grid::half_cell;
    if (world.at_point(rt::kind_id<bloqueantes>(), column_x, py)) return nullptr;
    if (bola* ball = world.at_point<bola>(column_x, py)) return ball;
  }
  return nullptr;
}

bool nothing_to_collect(const rt::World& world) {
  const Globals& g = globals(world);
  if (!g.turn_is(Turn::collect) || g.pulsado) return false;
  for (int k = 0; k < grid::columns; ++k) {
    if (collectable_ball(world, grid::column_x(k))) return false;
  }
  return true;
}

}  // namespace brelvonda
