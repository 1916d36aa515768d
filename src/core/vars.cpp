#include "core/vars.hpp"

#include <string>

#include "core/progress.hpp"
#include "core/state.hpp"
#include "fx/particle_setup.hpp"
#include "hud/fonts.hpp"
#include "levels/level_table.hpp"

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
    if (!g.mode) g.mode = g.arcade;
    const double n = std::stod(o.start_room.substr(prefix.size()));
    g.level_counter() = n;
    load_level_row(world, n);
  } else if (o.start_room != "room_menu" && !g.mode) {
    g.mode = g.arcade;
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
  g.dia = 1;
  g.noche = 2;
  g.lluvia = 3;
  g.kuki = "brelvonda.ini";
  load_progress(w);
  g.arcade = 1;
  g.relax = 1.5;
  g.vel_disparo = -36;
  g.vel_bolas = 0;
  g.disparar = 1;
  g.recoger = 2;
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
