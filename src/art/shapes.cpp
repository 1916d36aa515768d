/*
 * Measures signed distances to basic shapes, negative inside, and generates the points of polygons
 * and stars. The functions work in pixel units with y pointing down, while angles run
 * counter-clockwise as seen on screen. Polylines reuse the capsule distance for each segment, both
 * when measured at a point and when stroked into a mask.
 */
#include "art/shapes.hpp"

#include <algorithm>
#include <cassert>

namespace art {

namespace {
constexpr float degrees_to_radians = 3.14159265f / 180.0f;
}

Vec polar(Vec c, float r, float degrees) {
  const float t = degrees * degrees_to_radians;
  // The sine is subtracted because y points down: 90 degrees lands directly above c.
  return {c.x + r * std::cos(t), c.y - r * std::sin(t)};
}

Vec rotate(Vec p, Vec c, float degrees) {
  const float t = degrees * degrees_to_radians;
  const float cs = std::cos(t), sn = std::sin(t);
  const Vec d = p - c;
  return {c.x + d.x * cs + d.y * sn, c.y - d.x * sn + d.y * cs};
}

float sd_circle(Vec p, Vec c, float r) {
  return length(p - c) - r;
}

float sd_ellipse(Vec p, Vec c, float rx, float ry) {
  // Scaled circle distance, corrected by the gradient length: good to a fraction of a pixel.
  const Vec d = p - c;
  const float k0 = length({d.x / rx, d.y / ry});
  const float k1 = length({d.x / (rx * rx), d.y / (ry * ry)});
  // At the exact centre the gradient term is 0, so the distance to the nearest side, the smaller
  // radius, is returned instead of dividing.
  return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
}

float sd_box(Vec p, Vec c, Vec half, float corner) {
  // Measures to a box shrunk by corner, then subtracts corner again to round it. With half.x = 10
  // and corner = 2, a point 10 to the right of the centre gets qx = 2 and a final distance of 0.
  // The corner should not exceed either half size.
  const float qx = std::fabs(p.x - c.x) - half.x + corner;
  const float qy = std::fabs(p.y - c.y) - half.y + corner;
  const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

float sd_capsule(Vec p, Vec a, Vec b, float radius) {
  const Vec pa = p - a, ba = b - a;
  const float len2 = dot(ba, ba);
  // Projects p onto the segment and clamps to its ends, which makes the caps round. When a and b
  // coincide, h stays 0 and the shape is a circle.
  const float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return length(pa - ba * h) - radius;
}

float sd_polygon(Vec p, const std::vector<Vec>& v) {
  assert(!v.empty());
  // Distance to the nearest edge, signed by the even-odd crossing count.
  float d = dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included without repeating the
  // first point.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec e = v[j] - v[i], w = p - v[i];
    const float len2 = dot(e, e);
    const float h = len2 > 0 ? std::clamp(dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec b = w - e * h;
    // Squared distances are compared so that a single square root at the end suffices.
    d = std::min(d, dot(b, b));
    // Only edges with ends on different sides of p.y count, so a shared vertex is not counted
    // twice and a horizontal edge never reaches the division.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -std::sqrt(d) : std::sqrt(d);
}

float sd_polyline(Vec p, const std::vector<Vec>& v, float radius) {
  assert(!v.empty());
  float d = length(p - v[0]) - radius;
  for (std::size_t i = 1; i < v.size(); ++i)
    d = std::min(d, sd_capsule(p, v[i - 1], v[i], radius));
  return d;
}

void stroke_polyline(Mask& mask, const std::vector<Vec>& v, float radius) {
  if (v.empty()) return;
  // The i == 0 case lets a single point through as a segment of no length, which draws a round
  // dot.
  for (std::size_t i = 0; i + 1 < v.size() || i == 0; ++i) {
    const Vec a = v[i], b = i + 1 < v.size() ? v[i + 1] : v[i];
    // The box is rounded outwards with a spare pixel to hold the soft edge, which reaches half a
    // pixel past the radius, and is clipped to the mask.
    const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - radius)) - 1);
    const int x1 = std::min(mask.width, int(std::ceil(std::max(a.x, b.x) + radius)) + 2);
    const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - radius)) - 1);
    const int y1 = std::min(mask.height, int(std::ceil(std::max(a.y, b.y) + radius)) + 2);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float k = coverage(sd_capsule({float(x) + 0.5f, float(y) + 0.5f}, a, b, radius));
        float& d = mask.at(x, y);
        // Keeping the larger coverage stops joints from building up where neighbouring segments
        // overlap.
        if (k > d) d = k;
      }
    if (v.size() < 2) break;
  }
}

std::vector<Vec> regular_polygon(Vec c, float r, int sides, float degrees) {
  std::vector<Vec> v;
  v.reserve(std::size_t(std::max(0, sides)));
  for (int i = 0; i < sides; ++i)
    v.push_back(polar(c, r, degrees + 360.0f * float(i) / float(sides)));
  return v;
}

std::vector<Vec> star_points(Vec c, float outer, float inner, int points, float degrees) {
  std::vector<Vec> v;
  v.reserve(std::size_t(std::max(0, points * 2)));
  // Even steps take the outer radius and odd ones the inner: five points give ten vertices, 36
  // degrees apart.
  for (int i = 0; i < points * 2; ++i)
    v.push_back(polar(c, i % 2 == 0 ? outer : inner, degrees + 180.0f * float(i) / float(points)));
  return v;
}

}  // namespace art
