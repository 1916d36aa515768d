#include "fx/flash_look.hpp"

namespace brelvonda {

namespace {
// How dark the dim gets at the height of a flash.
constexpr double dim_strength = 0.3;
}  // namespace

void draw_flash(GameObject& flash) {
  rt::World& w = flash.world();
  rt::Canvas& c = w.canvas();
  if (!c.active()) return;
  if (!w.reduced_flashes()) {
    flash.GameObject::draw();
    return;
  }
  c.rectangle(0, 0, w.room_width(), w.room_height(), rt::c_black, flash.image_alpha * dim_strength);
}

}  // namespace brelvonda
