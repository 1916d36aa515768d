// Where the field sits in a window of any size: scaled to fit with its aspect kept, centred,
// black bars on the two free sides; and how a window position maps back onto the field.
// Plain arithmetic without SDL, so the game's tests can check it.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/input.hpp"

namespace frontend {

struct Viewport {
  int x = 0, y = 0, w = 1, h = 1;
};

// The largest rectangle of the field's aspect that fits in area_w x area_h, centred.
inline Viewport fit_field(int area_w, int area_h, int field_w, int field_h) {
  Viewport v;
  if (area_w <= 0 || area_h <= 0 || field_w <= 0 || field_h <= 0) return v;
  const double scale = std::min(double(area_w) / field_w, double(area_h) / field_h);
  v.w = std::clamp(int(std::lround(field_w * scale)), 1, area_w);
  v.h = std::clamp(int(std::lround(field_h * scale)), 1, area_h);
  v.x = (area_w - v.w) / 2;
  v.y = (area_h - v.h) / 2;
  return v;
}

// The same, but in whole multiples of the field's size when it fits at least once: pixels
// copied or repeated, never blended, which is what scaling on the processor can afford.
inline Viewport fit_field_whole(int area_w, int area_h, int field_w, int field_h) {
  if (field_w <= 0 || field_h <= 0 || area_w < field_w || area_h < field_h) {
    return fit_field(area_w, area_h, field_w, field_h);
  }
  const int times = std::min(area_w / field_w, area_h / field_h);
  Viewport v;
  v.w = field_w * times;
  v.h = field_h * times;
  v.x = (area_w - v.w) / 2;
  v.y = (area_h - v.h) / 2;
  return v;
}

// A window position (continuous: a pixel's centre is its index + 0.5) on the field, clamped
// into it so that a press in the bars still lands on the nearest edge of the field.
inline rt::Touch window_to_field(double wx, double wy, const Viewport& v, int field_w,
                                 int field_h) {
  // The far edges are open: a touch on them would be outside every zone that ends there.
  const double edge = 1.0 / 1024;
  const double fx = (wx - v.x) * field_w / v.w;
  const double fy = (wy - v.y) * field_h / v.h;
  return {std::clamp(fx, 0.0, field_w - edge), std::clamp(fy, 0.0, field_h - edge)};
}

}  // namespace frontend
