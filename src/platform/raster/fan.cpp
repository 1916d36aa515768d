// Gouraud-shaded triangle fans.
#include <algorithm>
#include <cmath>

#include "platform/raster/convex.hpp"
#include "platform/raster/shapes.hpp"

namespace rt::raster {

namespace {

// Red, green, blue (0..255) and alpha (0..255) across one triangle: each a plane v0 + dx * x +
// dy * y, stepped along the row.
template <Mode M>
struct GouraudShader {
  double v0[4], dx[4], dy[4];
  double v[4] = {0, 0, 0, 0};

  GouraudShader(const ShadedVertex* t[3]) {
    const double d1x = t[1]->x - t[0]->x, d1y = t[1]->y - t[0]->y;
    const double d2x = t[2]->x - t[0]->x, d2y = t[2]->y - t[0]->y;
    const double inverse_area = 1 / (d1x * d2y - d2x * d1y);
    for (int k = 0; k < 4; ++k) {
      const double f0 = value(*t[0], k), f1 = value(*t[1], k), f2 = value(*t[2], k);
      dx[k] = ((f1 - f0) * d2y - (f2 - f0) * d1y) * inverse_area;
      dy[k] = ((f2 - f0) * d1x - (f1 - f0) * d2x) * inverse_area;
      v0[k] = f0 - dx[k] * t[0]->x - dy[k] * t[0]->y;
    }
  }

  static double value(const ShadedVertex& p, int k) {
    if (k == 3) return std::clamp(p.alpha, 0.0, 1.0) * 255;
    return double((p.colour >> (8 * k)) & 0xFF);
  }

  void start(double x, double y) {
    for (int k = 0; k < 4; ++k)
      v[k] = v0[k] + dx[k] * x + dy[k] * y;
  }
  void put(Pixel& d, double cover) const {
    // Just outside a triangle (its soft outline) the planes run past the vertices' values.
    const Pixel c = pack_rgba(channel(v[0]), channel(v[1]), channel(v[2]), 255);
    paint<M>(d, c, unsigned(cover * std::min(255.0, std::max(0.0, v[3])) + 0.5));
  }
  void next() {
    for (int k = 0; k < 4; ++k)
      v[k] += dx[k];
  }
};

// The same for a triangle whose corners share one colour: only alpha varies. Its planes are
// the ones above with the colour's steps exactly 0, so it paints exactly the same pixels.
template <Mode M>
struct AlphaShader {
  double v0 = 0, dx = 0, dy = 0, v = 0;
  Pixel colour = 0;

  AlphaShader(const ShadedVertex* t[3]) {
    const double d1x = t[1]->x - t[0]->x, d1y = t[1]->y - t[0]->y;
    const double d2x = t[2]->x - t[0]->x, d2y = t[2]->y - t[0]->y;
    const double inverse_area = 1 / (d1x * d2y - d2x * d1y);
    const double f0 = GouraudShader<M>::value(*t[0], 3), f1 = GouraudShader<M>::value(*t[1], 3),
                 f2 = GouraudShader<M>::value(*t[2], 3);
    dx = ((f1 - f0) * d2y - (f2 - f0) * d1y) * inverse_area;
    dy = ((f2 - f0) * d1x - (f1 - f0) * d2x) * inverse_area;
    v0 = f0 - dx * t[0]->x - dy * t[0]->y;
    const Colour c = t[0]->colour;
    colour = pack_rgba(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255);
  }
  void start(double x, double y) { v = v0 + dx * x + dy * y; }
  void put(Pixel& d, double cover) const {
    const unsigned a = unsigned(cover * std::min(255.0, std::max(0.0, v)) + 0.5);
    if (a != 0) paint<M>(d, colour, a);
  }
  void next() { v += dx; }
};

// One triangle with the outline edges known at compile time where the fans need them.
template <class Shader>
void fill_triangle(Image& dst, const Edge* edges, const ClipRect& box, Shader& shader) {
  const int smooth =
      (edges[0].smooth ? 1 : 0) | (edges[1].smooth ? 2 : 0) | (edges[2].smooth ? 4 : 0);
  switch (smooth) {
    case 1:
      fill_convex<3, 1>(dst, edges, box, shader);
      break;
    case 3:
      fill_convex<3, 3>(dst, edges, box, shader);
      break;
    case 5:
      fill_convex<3, 5>(dst, edges, box, shader);
      break;
    default:
      fill_convex<3>(dst, edges, box, shader);
      break;
  }
}

template <Mode M>
void fan_pixels(Image& dst, const ShadedVertex* v, int count) {
  // A fan that closes on itself (last vertex on the first rim vertex) has no outer edge at 0-1.
  const bool closed = count > 3 && v[count - 1].x == v[1].x && v[count - 1].y == v[1].y;
  // The spoke from vertex 0 to vertex i, built once and shared by the two triangles beside it,
  // so their distances are exact negatives and every pixel goes to exactly one side.
  Edge spoke = edge_through(v[0].x, v[0].y, v[1].x, v[1].y);
  for (int i = 1; i + 1 < count; ++i) {
    const ShadedVertex* t[3] = {&v[0], &v[i], &v[i + 1]};
    const Edge first = spoke;
    spoke = edge_through(v[0].x, v[0].y, v[i + 1].x, v[i + 1].y);
    const double area =
        (t[1]->x - t[0]->x) * (t[2]->y - t[0]->y) - (t[2]->x - t[0]->x) * (t[1]->y - t[0]->y);
    if (!(std::fabs(area) > 1e-9)) continue;
    const double xmin = std::min({t[0]->x, t[1]->x, t[2]->x});
    const double xmax = std::max({t[0]->x, t[1]->x, t[2]->x});
    const double ymin = std::min({t[0]->y, t[1]->y, t[2]->y});
    const double ymax = std::max({t[0]->y, t[1]->y, t[2]->y});
    const ClipRect box = clip_bounds(dst, xmin - 1, ymin - 1, xmax + 1, ymax + 1);
    if (box.empty()) continue;

    // The rim edge is the outline; a spoke is outline only at the open ends of the fan.
    Edge edges[3] = {facing(edge_through(t[1]->x, t[1]->y, t[2]->x, t[2]->y), t[0]->x, t[0]->y),
                     facing(first, t[2]->x, t[2]->y), facing(spoke, t[1]->x, t[1]->y)};
    edges[1].smooth = !closed && i == 1;
    edges[2].smooth = !closed && i + 1 == count - 1;
    if (t[0]->colour == t[1]->colour && t[0]->colour == t[2]->colour) {
      AlphaShader<M> shader(t);
      fill_triangle(dst, edges, box, shader);
    } else {
      GouraudShader<M> shader(t);
      fill_triangle(dst, edges, box, shader);
    }
  }
}

}  // namespace

void fill_fan(Image& dst, const ShadedVertex* v, int count, Mode mode) {
  if (dst.empty() || v == nullptr || count < 3) return;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y) || !std::isfinite(v[i].alpha)) return;
  }
  if (mode == Mode::over) {
    fan_pixels<Mode::over>(dst, v, count);
  } else {
    fan_pixels<Mode::add>(dst, v, count);
  }
}

}  // namespace rt::raster
