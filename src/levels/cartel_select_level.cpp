#include "levels/cartel_select_level.hpp"

#include <cmath>

#include "core/level_table.hpp"
#include "core/number_text.hpp"

namespace brelvonda {

namespace {
// No advert early in the game, nor where the panel introduces a new piece.
bool advert_allowed(double nivel_arcade) {
  return nivel_arcade > 2 && !is_introduction_level(nivel_arcade);
}
}  // namespace

void cartel_select_level::create() {
  rt::World& w = world();
  Globals& gl = g();
  depth = -500;
  if (advert_allowed(gl.nivel_arcade) && w.ads().is_loaded()) w.ads().show();
  stop_weather_musics(w);
  // The resting height and the card follow the arcade progress in both modes.
  if (is_introduction_level(gl.nivel_arcade)) {
    tween_move(960, 520, 240, 520, 30, rt::Ease::back_out);
    introduce_new_item(w, gl.nivel_arcade);
  } else {
    tween_move(960, 320, 240, 320, 30, rt::Ease::back_out);
  }
  load_level_row(w, gl.level_counter());
}

void cartel_select_level::press_anywhere() {
  if (!rt::approx_eq(x, 240)) return;
  const double n = g().level_counter();
  if (!level_row(n)) return;
  world().goto_room("room_nivel_" + decimal(n));
}

void cartel_select_level::draw_end() {
  rt::Canvas& c = world().canvas();
  if (!c.active()) return;
  const Globals& gl = g();
  c.set_font(gl.fuente_cartel_level);
  c.text(x, y + 175, decimal(gl.is_relax() ? gl.nivel_relax : gl.nivel_arcade));
  c.set_font(world().fonts().find("font0"));
  c.text(x, y + 250, "Get " + decimal(gl.puntos_sig_nivel.value_or(0)) + " points");
}

}  // namespace brelvonda
