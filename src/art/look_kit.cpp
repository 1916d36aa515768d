/*
 * Registers each look with its name, size and origin known at once, while its frames are drawn
 * only on first use.
 */
#include "art/look_kit.hpp"

namespace art {

rt::Sprite make_look(std::string name, int w, int h, double xorigin, double yorigin) {
  rt::Sprite s;
  s.name = std::move(name);
  s.width = w;
  s.height = h;
  s.xorigin = xorigin;
  s.yorigin = yorigin;
  s.box = {0, 0, double(w), double(h)};
  return s;
}

void add_frame(rt::Sprite& sprite, const Layer& frame) {
  sprite.frames.push_back(to_image(frame));
}
void add_frame(rt::Sprite& sprite, rt::Image frame) {
  sprite.frames.push_back(std::move(frame));
}

void add_look(rt::SpriteBank& bank, rt::Sprite look, std::function<void(rt::Sprite&)> draw) {
  // Copied out first, because the capture below moves look away.
  std::string name = look.name;
  bank.add_made_on_first_use(std::move(name), [look = std::move(look), draw = std::move(draw)] {
    // The captured look is const and stays frameless, so each call draws into a fresh copy.
    rt::Sprite made = look;
    draw(made);
    return made;
  });
}

}  // namespace art
