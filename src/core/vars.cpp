#include "core/vars.hpp"

#include <string>

#include "core/level_table.hpp"
#include "core/number_fonts.hpp"
#include "core/particle_systems.hpp"
#include "core/progress.hpp"
#include "core/state.hpp"

namespace brelvonda {

namespace {
// The driver may open another room than the menu; a level room is then entered as the
// level-select panel would enter it.
std::string first_room(rt::World& world) {
  Globals& g = globals(world);
  const Options& o = g.options;
  if (o.mode) g.mode = *o.mode;
  if (o.start_room.empty()) return "room_menu";
  const std::string prefix = "room_nivel_";
  if (o.start_room.rfind(prefix, 0) == 0) {
    if (!g.mode) g.mode = Mode::arcade;
    const double n = std::stod(o.start_room.substr(prefix.size()));
    g.level_counter() = n;
    load_level_row(world, n);
  } else if (o.start_room != "room_menu" && !g.mode) {
    g.mode = Mode::arcade;
  }
  return o.start_room;
}
}  // namespace

void vars::create() {
  rt::World& w = world();
  Globals& g = globals(w);
  w.randomize();
  w.keep_screen_on(true);
  w.ads().init();
  w.ads().init_interstitial(g.options.ad_unit_id);
  g.dia = value(Weather::day);
  g.noche = value(Weather::night);
  g.lluvia = value(Weather::rain);
  g.kuki = "brelvonda.ini";
  load_progress(w);
  g.arcade = value(Mode::arcade);
  g.relax = value(Mode::relax);
  g.vel_disparo = -36;
  g.vel_bolas = 0;
  g.disparar = value(Turn::shoot);
  g.recoger = value(Turn::collect);
  g.image_index_rocas = w.random().integer(0, 3);
  build_number_fonts(w);
  w.canvas().set_halign(rt::HAlign::centre);
  w.canvas().set_valign(rt::VAlign::middle);
  w.canvas().set_colour(rt::c_white);
  // The property animation facility needs no set-up of its own.
  create_particle_systems(w);
  w.goto_room(first_room(w));
}

}  // namespace brelvonda
