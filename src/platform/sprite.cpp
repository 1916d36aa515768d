/*
 * Builds a sprite from a size and a frame count; a width of 5 puts xorigin at 2.5, not 2.
 */
#include "platform/sprite.hpp"

namespace rt {

Sprite centred_sprite(std::string name, int w, int h, int frames) {
  Sprite s;
  s.name = std::move(name);
  s.width = w;
  s.height = h;
  s.xorigin = w / 2.0;
  s.yorigin = h / 2.0;
  s.box = {0, 0, double(w), double(h)};
  for (int i = 0; i < frames; ++i)
    s.frames.emplace_back(w, h);
  return s;
}

}  // namespace rt
