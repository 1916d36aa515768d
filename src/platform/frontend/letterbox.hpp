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

// Where the field and the controls beside it (the pause control first) stand on a screen. No
// control is part of the field, where every press belongs to a column: they stand in the band
// the screen leaves beside the field, below it on a tall phone, at its right on a wide window or
// a tablet, from the field's bottom corner on (near the launcher, where the thumb is). A screen
// of the field's own aspect leaves no band: the field then gives up a strip of its height.
struct Placement {
  Viewport field;
  Viewport control;              // the first control, a square in the same pixels as the field
  int next_dx = 0, next_dy = 0;  // from one control to the next

  Viewport control_at(int k) const {
    return {control.x + k * next_dx, control.y + k * next_dy, control.w, control.h};
  }
};

// The control's side and its gap to the field, in CSS pixels (a finger's width is 44 or more).
constexpr double control_css = 48, control_gap_css = 8;

// area in device pixels, ratio device pixels a CSS pixel (1 on most desktops); whole keeps the
// field at whole multiples of its size when it fits at least once (see fit_field_whole).
inline Placement place_field(int area_w, int area_h, int field_w, int field_h, double ratio,
                             bool whole = false) {
  const auto fit = [&](int w, int h) {
    return whole ? fit_field_whole(w, h, field_w, field_h) : fit_field(w, h, field_w, field_h);
  };
  const double r = ratio > 0 ? ratio : 1;
  const int side = int(std::lround(control_css * r));
  const int gap = int(std::lround(control_gap_css * r));
  const int need = side + 2 * gap;
  Placement p;
  p.field = fit(area_w, area_h);
  p.control.w = p.control.h = side;
  const int below = area_h - p.field.y - p.field.h;
  const int right = area_w - p.field.x - p.field.w;
  if (below < need && right >= need) {
    p.control.x = p.field.x + p.field.w + (right - side) / 2;
    p.control.y = p.field.y + p.field.h - side - gap;
    p.next_dy = -(side + gap);
    return p;
  }
  if (below < need) {
    p.field = fit(area_w, std::max(area_h - need, 1));
    p.field.y = std::max(0, (area_h - need - p.field.h) / 2);
  }
  const int band = area_h - p.field.y - p.field.h;
  p.control.x = std::max(0, p.field.x + p.field.w - side - gap);
  p.control.y = p.field.y + p.field.h + (band - side) / 2;
  p.next_dx = -(side + gap);
  return p;
}

inline bool inside(const Viewport& v, double x, double y) {
  return x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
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
