// Smooth full-screen pictures are worked out at half size and doubled: a quarter of the work
// for the same look, since nothing in them is sharper than a few pixels.
#pragma once

#include <algorithm>
#include <vector>

#include "art/layer.hpp"

namespace art {

// half doubled (bilinear) to w x h; finish(row, y) may change each full-size row (for details
// that must stay sharp) before it is stored.
template <class Finish>
rt::Image doubled(const Layer& half, int w, int h, Finish finish) {
  // A full-size pixel lies a quarter of a half-size pixel from its nearest one: weights 3:1.
  struct Tap {
    int near, far;
  };
  auto taps = [](int count, int half_count) {
    std::vector<Tap> t(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const int c = std::min(i / 2, half_count - 1);
      t[std::size_t(i)] = {c, std::clamp(i % 2 == 0 ? c - 1 : c + 1, 0, half_count - 1)};
    }
    return t;
  };
  const std::vector<Tap> xs = taps(w, half.width), ys = taps(h, half.height);
  rt::Image out(w, h);
  std::vector<Rgba> blend(static_cast<std::size_t>(half.width));
  std::vector<Rgba> row(static_cast<std::size_t>(w));
  auto lerp = [](const Rgba& a, const Rgba& b) {
    return Rgba{a.r * 0.75f + b.r * 0.25f, a.g * 0.75f + b.g * 0.25f, a.b * 0.75f + b.b * 0.25f,
                a.a * 0.75f + b.a * 0.25f};
  };
  for (int y = 0; y < h; ++y) {
    const Rgba* r0 = &half.px[std::size_t(ys[std::size_t(y)].near) * std::size_t(half.width)];
    const Rgba* r1 = &half.px[std::size_t(ys[std::size_t(y)].far) * std::size_t(half.width)];
    for (int i = 0; i < half.width; ++i)
      blend[std::size_t(i)] = lerp(r0[i], r1[i]);
    for (int x = 0; x < w; ++x)
      row[std::size_t(x)] = lerp(blend[std::size_t(xs[std::size_t(x)].near)],
                                 blend[std::size_t(xs[std::size_t(x)].far)]);
    finish(row.data(), y);
    rt::Pixel* dst = &out.pixels[std::size_t(y) * std::size_t(w)];
    for (int x = 0; x < w; ++x)
      dst[x] = to_pixel(row[std::size_t(x)]);
  }
  return out;
}

}  // namespace art
