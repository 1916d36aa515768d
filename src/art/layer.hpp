// Working surfaces of the art code: a coverage mask and a premultiplied colour layer, both in
// floats so that many strokes can be stacked without banding, and the step to a sprite frame.
#pragma once

#include <algorithm>
#include <vector>

#include "art/colour.hpp"
#include "platform/image.hpp"

namespace art {

// Coverage 0..1 per pixel, row by row from the top-left corner.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> a;

  Mask() = default;
  Mask(int w, int h, float fill = 0) : width(w), height(h), a(std::size_t(w) * h, fill) {}
  float& at(int x, int y) { return a[std::size_t(y) * width + x]; }
  float at(int x, int y) const { return a[std::size_t(y) * width + x]; }
  // Outside the mask reads as empty.
  float get(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : at(x, y);
  }
};

struct Layer {
  int width = 0;
  int height = 0;
  std::vector<Rgba> px;

  Layer() = default;
  Layer(int w, int h, Rgba fill = {}) : width(w), height(h), px(std::size_t(w) * h, fill) {}
  Rgba& at(int x, int y) { return px[std::size_t(y) * width + x]; }
  const Rgba& at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

// Paint a colour through a mask, over what is there; the mask sits with its corner at (x, y).
void paint(Layer& layer, const Mask& mask, Rgb colour, float alpha = 1, int x = 0, int y = 0);

// Visit every pixel of a layer or an image that the mask, with its corner at (x, y), covers:
// fn(pixel, cover, lx, ly) with cover = the mask's value times alpha, above 0.
template <class Target, class Fn>
void for_each_covered(Target& target, const Mask& mask, float alpha, int x, int y, Fn fn) {
  for (int my = 0; my < mask.height; ++my) {
    const int ly = y + my;
    if (ly < 0 || ly >= target.height) continue;
    for (int mx = 0; mx < mask.width; ++mx) {
      const int lx = x + mx;
      const float k = mask.at(mx, my) * alpha;
      if (k <= 0 || lx < 0 || lx >= target.width) continue;
      fn(target.at(lx, ly), k, lx, ly);
    }
  }
}

// Paint a colour that varies per pixel: colour_at(x, y) gives straight RGB in layer pixels.
template <class ColourAt>
void paint_with(Layer& layer, const Mask& mask, ColourAt colour_at, float alpha = 1, int x = 0,
                int y = 0) {
  for_each_covered(layer, mask, alpha, x, y, [&](Rgba& d, float k, int lx, int ly) {
    d = over(premultiply(colour_at(float(lx) + 0.5f, float(ly) + 0.5f), k), d);
  });
}

// Paint a colour through a mask behind what is there (outlines and shadows of a finished drawing).
void paint_under(Layer& layer, const Mask& mask, Rgb colour, float alpha = 1, int x = 0, int y = 0);

// Place one layer over another, its corner at (x, y), at the given opacity.
void composite(Layer& under, const Layer& top, int x = 0, int y = 0, float alpha = 1);

// Additive light (glows, sparks): adds colour * mask without covering what is below.
void add_light(Layer& layer, const Mask& mask, Rgb colour, float strength = 1, int x = 0,
               int y = 0);

// The coverage of a layer, for outlines and shadows of a finished drawing.
Mask alpha_of(const Layer& layer);

// The frame as the runtime stores it: 8-bit premultiplied RGBA.
rt::Image to_image(const Layer& layer);
// Clamped as an integer, which vectorises where a float clamp does not.
inline unsigned unit_to_byte(float v) {
  return unsigned(std::min(255, std::max(0, int(v * 255.0f + 0.5f))));
}
// Premultiplied colour can never exceed its alpha; light added on top is clipped to it.
inline rt::Pixel to_pixel(const Rgba& p) {
  const unsigned a = unit_to_byte(p.a);
  return rt::pack_rgba(std::min(unit_to_byte(p.r), a), std::min(unit_to_byte(p.g), a),
                       std::min(unit_to_byte(p.b), a), a);
}
inline Rgba from_pixel(rt::Pixel p) {
  constexpr float k = 1.0f / 255.0f;
  return {float(rt::red_of(p)) * k, float(rt::green_of(p)) * k, float(rt::blue_of(p)) * k,
          float(rt::alpha_of(p)) * k};
}

// Large images (backdrops, flashes) are made straight in 8 bits, a quarter of the memory of a
// layer; these put smaller drawings on them.
void composite(rt::Image& under, const Layer& top, int x = 0, int y = 0, float alpha = 1);
void paint(rt::Image& image, const Mask& mask, Rgb colour, float alpha = 1, int x = 0, int y = 0);
void add_light(rt::Image& image, const Mask& mask, Rgb colour, float strength = 1, int x = 0,
               int y = 0);

}  // namespace art
