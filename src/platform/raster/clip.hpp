// Clipping to the target: which pixels of a rectangle lie inside it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/image.hpp"

namespace rt::raster {

// A half-open rectangle of target pixels.
struct ClipRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// floor(v) held to [lo, hi]; a value that is not a number gives lo.
inline int clamp_floor(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(std::floor(v));
}

// The pixels of a w x h block at (x, y) that lie inside the target.
inline ClipRect clip_rect(const Image& dst, int x, int y, int w, int h) {
  const auto hold = [](std::int64_t v, int hi) { return int(std::clamp<std::int64_t>(v, 0, hi)); };
  return {hold(x, dst.width), hold(y, dst.height), hold(std::int64_t(x) + w, dst.width),
          hold(std::int64_t(y) + h, dst.height)};
}

// The pixels that an area from (x0, y0) to (x1, y1) touches, inside the target.
inline ClipRect clip_bounds(const Image& dst, double x0, double y0, double x1, double y1) {
  return {clamp_floor(x0, 0, dst.width), clamp_floor(y0, 0, dst.height),
          clamp_floor(std::ceil(x1), 0, dst.width), clamp_floor(std::ceil(y1), 0, dst.height)};
}

}  // namespace rt::raster
