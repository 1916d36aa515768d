/*
 * Stacks masks and layers onto float layers or 8-bit images, and turns a finished layer into an
 * image. Mask painting goes through for_each_covered, which clips to the target, while composite
 * clips its own rectangle first. The image versions unpack each pixel, use the same blending and
 * pack it again.
 */
#include "art/layer.hpp"

#include <algorithm>
#include <cstdint>

namespace art {

namespace {
// A pixel with light of a colour added, at a strength k; peak is the colour's brightest part.
Rgba lit(Rgba p, Rgb colour, float k, float peak) {
  p.r += colour.r * k;
  p.g += colour.g * k;
  p.b += colour.b * k;
  // Alpha rises with the brightest channel, so light on an empty pixel keeps colour within alpha:
  // (1, 0.5, 0) at 0.4 gives (0.4, 0.2, 0) with alpha 0.4. On an opaque pixel colour may pass 1
  // until to_pixel clips it.
  p.a = std::min(1.0f, p.a + k * peak);
  return p;
}
}  // namespace

void paint(Layer& layer, const Mask& mask, Rgb colour, float alpha, int x, int y) {
  paint_with(
      layer, mask, [colour](float, float) { return colour; }, alpha, x, y);
}

void paint_under(Layer& layer, const Mask& mask, Rgb colour, float alpha, int x, int y) {
  // The existing pixel is the upper one here, so the new colour shows only as far as that pixel is
  // transparent.
  for_each_covered(layer, mask, alpha, x, y,
                   [&](Rgba& d, float k, int, int) { d = over(d, premultiply(colour, k)); });
}

void composite(Layer& under, const Layer& top, int x, int y, float alpha) {
  // Only the overlap is visited: x = -5 starts at column 0 of the target and column 5 of top. No
  // overlap leaves the loops empty.
  const int y0 = std::max(0, y), y1 = std::min(under.height, y + top.height);
  const int x0 = std::max(0, x), x1 = std::min(under.width, x + top.width);
  for (int ly = y0; ly < y1; ++ly)
    for (int lx = x0; lx < x1; ++lx) {
      const Rgba& s = top.at(lx - x, ly - y);
      if (s.a <= 0) continue;
      Rgba& d = under.at(lx, ly);
      d = over(s * alpha, d);
    }
}

void add_light(Layer& layer, const Mask& mask, Rgb colour, float strength, int x, int y) {
  const float peak = std::max({colour.r, colour.g, colour.b});
  for_each_covered(layer, mask, strength, x, y,
                   [&](Rgba& d, float k, int, int) { d = lit(d, colour, k, peak); });
}

Mask alpha_of(const Layer& layer) {
  Mask m(layer.width, layer.height);
  for (std::size_t i = 0; i < layer.px.size(); ++i)
    m.a[i] = layer.px[i].a;
  return m;
}

rt::Image to_image(const Layer& layer) {
  rt::Image image(layer.width, layer.height);
  // Every channel to a byte in one plain loop (integer clamps vectorise, float ones do not),
  // then colour clipped to alpha.
  const float* in = &layer.px.data()->r;
  auto* out = reinterpret_cast<std::uint8_t*>(image.pixels.data());
  const std::size_t n = layer.px.size() * 4;
  for (std::size_t i = 0; i < n; ++i)
    out[i] = std::uint8_t(std::min(255, std::max(0, int(in[i] * 255.0f + 0.5f))));
  for (std::size_t i = 0; i < n; i += 4) {
    const std::uint8_t a = out[i + 3];
    out[i] = std::min(out[i], a);
    out[i + 1] = std::min(out[i + 1], a);
    out[i + 2] = std::min(out[i + 2], a);
  }
  return image;
}

void composite(rt::Image& under, const Layer& top, int x, int y, float alpha) {
  const int y0 = std::max(0, y), y1 = std::min(under.height, y + top.height);
  const int x0 = std::max(0, x), x1 = std::min(under.width, x + top.width);
  for (int ly = y0; ly < y1; ++ly)
    for (int lx = x0; lx < x1; ++lx) {
      const Rgba& s = top.at(lx - x, ly - y);
      if (s.a <= 0) continue;
      rt::Pixel& d = under.at(lx, ly);
      // Each call rounds to 8 bits, so very faint strokes vanish: white at 0.001 over black is
      // 0.255 of a step and rounds to 0.
      d = to_pixel(over(s * alpha, from_pixel(d)));
    }
}

void paint(rt::Image& image, const Mask& mask, Rgb colour, float alpha, int x, int y) {
  for_each_covered(image, mask, alpha, x, y, [&](rt::Pixel& d, float k, int, int) {
    d = to_pixel(over(premultiply(colour, k), from_pixel(d)));
  });
}

void add_light(rt::Image& image, const Mask& mask, Rgb colour, float strength, int x, int y) {
  const float peak = std::max({colour.r, colour.g, colour.b});
  for_each_covered(image, mask, strength, x, y, [&](rt::Pixel& d, float k, int, int) {
    d = to_pixel(lit(from_pixel(d), colour, k, peak));
  });
}

}  // namespace art
