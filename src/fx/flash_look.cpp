#include "fx/flash_look.hpp"

#include <algorithm>

namespace brelvonda {

namespace {
// How dark the dim gets at the height of a flash.
constexpr double dim_strength = 0.3;
// A pulse begins when the flash grows past half its brightness and ends when it fades below.
constexpr double lit_above = 0.5;

// Whether a pulse beginning now may be bright: the three before it began a second or more ago.
bool may_flash(Globals& g, std::int64_t now) {
  std::int64_t& oldest = *std::min_element(g.flash_starts.begin(), g.flash_starts.end());
  if (now - oldest < flash_window) return false;
  oldest = now;
  return true;
}
}  // namespace

void draw_flash(GameObject& flash, FlashPulse& pulse) {
  rt::World& w = flash.world();
  const bool lit = flash.image_alpha > lit_above;
  if (lit && !pulse.lit) pulse.dim = w.reduced_flashes() || !may_flash(flash.g(), w.now());
  pulse.lit = lit;
  rt::Canvas& c = w.canvas();
  if (!c.active()) return;
  if (!w.reduced_flashes() && !pulse.dim) {
    flash.GameObject::draw();
    return;
  }
  c.rectangle(0, 0, w.room_width(), w.room_height(), rt::c_black, flash.image_alpha * dim_strength);
}

}  // namespace brelvonda
