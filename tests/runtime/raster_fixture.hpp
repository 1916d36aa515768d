// A small target, a sprite bank and a canvas drawing into it, for the rasterizer's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas.hpp"

namespace raster_test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb rgb(rt::Pixel p) {
  return {int(rt::red_of(p)), int(rt::green_of(p)), int(rt::blue_of(p))};
}

inline rt::Pixel opaque(int r, int g, int b) {
  return rt::pack_rgba(unsigned(r), unsigned(g), unsigned(b), 255);
}

// A premultiplied pixel from straight colour and alpha.
inline rt::Pixel premul(int r, int g, int b, int a) {
  return rt::pack_rgba(unsigned(r * a / 255), unsigned(g * a / 255), unsigned(b * a / 255),
                       unsigned(a));
}

inline ::testing::AssertionResult near(rt::Pixel p, Rgb want, int tolerance) {
  const Rgb got = rgb(p);
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
         << want.g << ", " << want.b << ") within " << tolerance;
}

struct Scene {
  rt::SpriteBank sprites;
  rt::FontBank fonts;
  rt::Image target;
  rt::Canvas canvas{sprites, fonts};

  Scene(int w, int h, rt::Pixel fill = opaque(0, 0, 0)) : target(w, h, fill) {
    canvas.set_target(&target);
  }

  // A sprite with one frame per image, all of the first image's size, origin (ox, oy).
  rt::SpriteId add_sprite(const std::vector<rt::Image>& frames, double ox = 0, double oy = 0) {
    rt::Sprite s;
    s.name = "spr_" + std::to_string(sprites.size());
    s.width = frames.front().width;
    s.height = frames.front().height;
    s.xorigin = ox;
    s.yorigin = oy;
    s.frames = frames;
    return sprites.add(s);
  }

  rt::Pixel at(int x, int y) const { return target.at(x, y); }

  // How many pixels differ from p.
  int count_not(rt::Pixel p) const {
    int n = 0;
    for (rt::Pixel q : target.pixels)
      n += q != p;
    return n;
  }
};

// A w x h image of rows given left to right, top to bottom.
inline rt::Image image(int w, int h, const std::vector<rt::Pixel>& texels) {
  rt::Image img(w, h);
  img.pixels = texels;
  return img;
}

}  // namespace raster_test
