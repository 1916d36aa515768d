#include "menus/menu.hpp"

#include "core/progress.hpp"

namespace brelvonda {

namespace {
// The first press of either play button leads to the tutorial, always in relax mode.
void play(rt::World& w, Mode mode) {
  Globals& g = globals(w);
  g.mode = mode;
  // A level played again and left for the menu is over: the level select opens on the level
  // reached.
  g.replay_level.reset();
  if (g.helped1 == 0) {
    g.mode = Mode::relax;
    g.helped1 = 1;
    save_helped1(w);
    w.goto_room("room_help1");
    return;
  }
  w.goto_room("room_select_level");
}
}  // namespace

void titulo::create() {
  stop_weather_musics(world());
  tween_move(x, y + world().room_height(), x, y, 75, rt::Ease::quad_out);
  world().set_background_colour(4210752);
}

void btn_play_relax::press() {
  play(world(), Mode::relax);
}

void btn_play_arcade::create() {
  fade_in_after(*this, 120);
}
void btn_play_arcade::press() {
  play(world(), Mode::arcade);
}

void btn_musica::create() {
  image_speed = 0;
  image_index = g().musica == 1 ? 0 : 1;
  fade_in_after(*this, 100);
}

// The toggle only decides which cues play from now on; it starts and stops nothing.
void btn_musica::press() {
  Globals& gl = g();
  if (gl.musica == 1) {
    image_index = 1;
    gl.musica = 0;
  } else {
    image_index = 0;
    gl.musica = 1;
  }
  save_musica(world());
}

void btn_share::create() {
  fade_in_after(*this, 80);
}

}  // namespace brelvonda
