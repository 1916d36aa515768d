#include "hud/save_note.hpp"

namespace brelvonda {

// Drawn over everything else, out of the way of the field and the score: a player should know,
// but not be stopped.
void draw_save_note(rt::World& world) {
  rt::Canvas& c = world.canvas();
  if (!c.active() || world.storage().problem().empty()) return;
  const rt::FontId font = world.fonts().find("font0");
  if (font < 0) return;
  const rt::FontId old_font = c.font();
  const rt::HAlign old_halign = c.halign();
  const rt::VAlign old_valign = c.valign();
  const rt::Colour old_colour = c.colour();
  const double old_alpha = c.alpha();
  c.rectangle(0, 0, world.room_width(), 18, rt::c_black, 0.6);
  c.set_font(font);
  c.set_halign(rt::HAlign::centre);
  c.set_valign(rt::VAlign::middle);
  c.set_colour(rt::c_white);
  c.set_alpha(0.85);
  c.text(world.room_width() / 2.0, 9, "Progress is not being saved", 0.6, 0.6);
  c.set_font(old_font);
  c.set_halign(old_halign);
  c.set_valign(old_valign);
  c.set_colour(old_colour);
  c.set_alpha(old_alpha);
}

}  // namespace brelvonda
