#include "platform/frontend/pause_overlay.hpp"

#include "platform/canvas.hpp"

namespace frontend {

void draw_pause_overlay(rt::World& world, const rt::Image& frame, rt::Image& out) {
  out = frame;
  const double w = out.width, h = out.height;
  rt::Canvas c(world.sprites(), world.fonts());
  c.set_target(&out);
  // The whole frame dimmed, and darker still behind the words, so they read over anything.
  c.rectangle(0, 0, w, h, rt::c_black, 0.6);
  c.rectangle(0, h / 2 - 80, w, h / 2 + 70, rt::c_black, 0.65);
  const rt::FontId font = world.fonts().find("font0");
  if (!world.fonts().valid(font)) return;
  c.set_font(font);
  c.set_halign(rt::HAlign::centre);
  c.set_colour(rt::c_white);
  c.text(w / 2, h / 2 - 24, "Paused", 2.2, 2.2);
  c.set_colour(0xE8D8C8);
  c.text(w / 2, h / 2 + 34, "Tap or press a key to go on", 1, 1);
}

}  // namespace frontend
