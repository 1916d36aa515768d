// Shapes as signed distances in pixels (negative inside), which give anti-aliased coverage,
// outlines and bevels from one description.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/layer.hpp"

namespace art {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float k) {
  return {a.x * k, a.y * k};
}
inline float dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline float length(Vec a) {
  return std::sqrt(a.x * a.x + a.y * a.y);
}
// The point at angle degrees (counter-clockwise, y down) and distance r from c.
Vec polar(Vec c, float r, float degrees);
Vec rotate(Vec p, Vec c, float degrees);

// Pixel coverage of a signed distance: a one-pixel soft edge.
inline float coverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float sd_circle(Vec p, Vec c, float r);
float sd_ellipse(Vec p, Vec c, float rx, float ry);  // close to exact for mild ratios
float sd_box(Vec p, Vec c, Vec half, float corner = 0);
float sd_capsule(Vec p, Vec a, Vec b, float radius);  // a thick line with round ends
float sd_polygon(Vec p, const std::vector<Vec>& v);   // any simple polygon
float sd_polyline(Vec p, const std::vector<Vec>& v, float radius);

inline float sd_union(float a, float b) {
  return std::min(a, b);
}
inline float sd_cut(float a, float b) {
  return std::max(a, -b);
}
inline float sd_intersect(float a, float b) {
  return std::max(a, b);
}
inline float sd_ring(float d, float half_width) {
  return std::fabs(d) - half_width;
}

std::vector<Vec> regular_polygon(Vec c, float r, int sides, float degrees = 90);
std::vector<Vec> star_points(Vec c, float outer, float inner, int points, float degrees = 90);

// A pixel rectangle, half-open.
struct Bounds {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};
// The pixels within radius of centre.
inline Bounds around(Vec c, float radius) {
  return {int(std::floor(c.x - radius)) - 1, int(std::floor(c.y - radius)) - 1,
          int(std::ceil(c.x + radius)) + 2, int(std::ceil(c.y + radius)) + 2};
}

// The coverage mask of a shape over a w x h area, sampled at pixel centres; only the pixels
// inside within are looked at (the shape must lie inside them).
template <class Sdf>
Mask shape_mask(int w, int h, Sdf sdf, Bounds within = {}) {
  Mask m(w, h);
  const int x0 = std::max(0, within.x0), x1 = std::min(w, within.x1);
  const int y0 = std::max(0, within.y0), y1 = std::min(h, within.y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      m.at(x, y) = coverage(sdf(Vec{float(x) + 0.5f, float(y) + 0.5f}));
  return m;
}

// Adds a shape to a mask (the larger coverage wins), looking only inside within.
template <class Sdf>
void add_shape(Mask& m, Sdf sdf, Bounds within, float strength = 1) {
  const int x0 = std::max(0, within.x0), x1 = std::min(m.width, within.x1);
  const int y0 = std::max(0, within.y0), y1 = std::min(m.height, within.y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float k = coverage(sdf(Vec{float(x) + 0.5f, float(y) + 0.5f})) * strength;
      float& d = m.at(x, y);
      if (k > d) d = k;
    }
}

// Strokes a polyline into a mask, each segment looked at only near itself: long lines over
// large masks at a small cost.
void stroke_polyline(Mask& mask, const std::vector<Vec>& v, float radius);

}  // namespace art
