// Smooth full-screen pictures are worked out at half size and doubled: a quarter of the work
// for the same look, since nothing in them is sharper than a few pixels.
#pragma once

#include <algorithm>
#include <vector>

#include "art/layer.hpp"

namespace art {

// half doubled (bilinear) to w x h; finish(rgba, x, y) may change each full-size pixel (for
// details that must stay sharp) before it is stored.
template <class Finish>
rt::Image doubled(const Layer& half, int w, int h, Finish finish) {
  rt::Image out(w, h);
  std::vector<Rgba> blend(std::size_t(half.width));
  // A full-size pixel lies a quarter of a half-size pixel from its nearest one: weights 3:1.
  auto pick = [](int full, int count, int& a, int& b, float& wb) {
    const int i = full / 2;
    b = std::clamp(full % 2 == 0 ? i - 1 : i + 1, 0, count - 1);
    a = std::min(i, count - 1);
    wb = 0.25f;
  };
  for (int y = 0; y < h; ++y) {
    int j0, j1;
    float wy;
    pick(y, half.height, j0, j1, wy);
    const Rgba* r0 = &half.px[std::size_t(j0) * std::size_t(half.width)];
    const Rgba* r1 = &half.px[std::size_t(j1) * std::size_t(half.width)];
    for (int i = 0; i < half.width; ++i)
      blend[std::size_t(i)] = {
          r0[i].r + (r1[i].r - r0[i].r) * wy, r0[i].g + (r1[i].g - r0[i].g) * wy,
          r0[i].b + (r1[i].b - r0[i].b) * wy, r0[i].a + (r1[i].a - r0[i].a) * wy};
    for (int x = 0; x < w; ++x) {
      int i0, i1;
      float wx;
      pick(x, half.width, i0, i1, wx);
      const Rgba& p0 = blend[std::size_t(i0)];
      const Rgba& p1 = blend[std::size_t(i1)];
      Rgba p{p0.r + (p1.r - p0.r) * wx, p0.g + (p1.g - p0.g) * wx, p0.b + (p1.b - p0.b) * wx,
             p0.a + (p1.a - p0.a) * wx};
      finish(p, x, y);
      out.at(x, y) = to_pixel(p);
    }
  }
  return out;
}

}  // namespace art
