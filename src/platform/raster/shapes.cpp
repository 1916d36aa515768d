#include "platform/raster/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/raster/clip.hpp"
#include "platform/raster/rows.hpp"

namespace rt::raster {

namespace {

// An edge as a signed distance d = a*x + b*y + c, positive inside. A smooth edge softens the
// half pixel on each side of it; a hard one (shared with a neighbouring triangle) takes a pixel
// when its centre is inside, and `tie` says whether a centre exactly on it counts.
struct Edge {
  double a = 0, b = 0, c = 0;
  bool smooth = true;
  bool tie = false;
  double at(double x, double y) const { return a * x + b * y + c; }
  Edge flipped() const { return {-a, -b, -c, smooth, !tie}; }
};

// The edge through p and q (unit normal); which side is inside is decided by the caller.
Edge edge_through(double px, double py, double qx, double qy) {
  Edge e;
  e.a = py - qy;
  e.b = qx - px;
  const double len = std::hypot(e.a, e.b);
  e.a /= len;
  e.b /= len;
  e.c = -(e.a * px + e.b * py);
  e.tie = e.a > 0 || (e.a == 0 && e.b > 0);
  return e;
}

Edge facing(Edge e, double x, double y) {
  return e.at(x, y) < 0 ? e.flipped() : e;
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb rgb_of(Colour c) {
  return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
}

inline unsigned channel(double v) {
  return v <= 0 ? 0u : v >= 255 ? 255u : unsigned(v + 0.5);
}

// Paints an opaque colour at alpha 0..1 onto one pixel.
template <Mode M>
inline void paint(Pixel& d, Pixel colour, double alpha) {
  const unsigned a = unsigned(to_byte(alpha));
  if (a == 0) return;
  const Pixel s = scale(colour, a);
  d = M == Mode::over ? over(d, s) : add(d, s);
}

inline Pixel opaque_of(double r, double g, double b) {
  return pack_rgba(channel(r), channel(g), channel(b), 255);
}

// Every pixel inside all edges, with its coverage, handed to shade(pixel, x, y, coverage).
template <int n, class Shade>
void fill_convex(Image& dst, const Edge* e, const ClipRect& box, const Shade& shade) {
  double inverse[n];
  for (int k = 0; k < n; ++k)
    inverse[k] = std::fabs(e[k].a) < 1e-12 ? 0 : 1 / e[k].a;
  for (int py = box.y0; py < box.y1; ++py) {
    const double yc = py + 0.5;
    // Each edge bounds the row's pixels on one side; the bound is generous by a pixel and every
    // pixel is then tested exactly.
    double lo = box.x0, hi = box.x1;
    for (int k = 0; k < n; ++k) {
      const double rest = e[k].b * yc + e[k].c;
      const double limit = e[k].smooth ? -0.5 : 0;
      if (inverse[k] == 0) {
        if (rest < limit) hi = lo;
        continue;
      }
      const double t = (limit - rest) * inverse[k] - 0.5;
      if (e[k].a > 0) {
        lo = std::max(lo, std::floor(t));
      } else {
        hi = std::min(hi, std::floor(t) + 2);
      }
    }
    const int x0 = clamp_floor(lo, box.x0, box.x1), x1 = clamp_floor(hi, box.x0, box.x1);
    if (x0 >= x1) continue;
    Pixel* row = &dst.at(0, py);
    // Smooth edges' distances step along the row; a hard edge's distance is worked out afresh
    // at each pixel, so that the two triangles sharing it see exact negatives.
    double d[4];
    for (int k = 0; k < n; ++k)
      d[k] = e[k].at(x0 + 0.5, yc);
    for (int px = x0; px < x1; ++px) {
      const double xc = px + 0.5;
      double cover = 1;
      bool inside = true;
      for (int k = 0; k < n; ++k) {
        if (e[k].smooth) {
          cover = std::min(cover, 0.5 + d[k]);
          d[k] += e[k].a;
        } else {
          const double h = e[k].at(xc, yc);
          inside = inside && (h > 0 || (h == 0 && e[k].tie));
        }
      }
      if (inside && cover > 0) shade(row[px], xc, yc, cover);
    }
  }
}

// The length of [a, b) inside [lo, hi).
inline double overlap(double a, double b, double lo, double hi) {
  return std::max(0.0, std::min(b, hi) - std::max(a, lo));
}

template <Mode M>
void rect_rows(Image& dst, double xa, double ya, double xb, double yb, Colour c, double alpha) {
  const ClipRect box = clip_bounds(dst, xa, ya, xb, yb);
  const Pixel colour = opaque(c);
  for (int py = box.y0; py < box.y1; ++py) {
    const double row_alpha = alpha * overlap(py, py + 1, ya, yb);
    Pixel* row = &dst.at(0, py);
    // The columns fully inside share one source pixel; only the two ends are partial.
    const int inner0 = std::max(box.x0, clamp_floor(std::ceil(xa), box.x0, box.x1));
    const int inner1 = std::min(box.x1, clamp_floor(xb, box.x0, box.x1));
    const unsigned a = unsigned(to_byte(row_alpha));
    const Pixel s = scale(colour, a);
    if (a > 0 && inner0 < inner1) {
      if constexpr (M == Mode::over) {
        over_fill(row + inner0, inner1 - inner0, s);
      } else {
        add_fill(row + inner0, inner1 - inner0, s);
      }
    }
    for (int px = box.x0; px < box.x1; ++px) {
      if (px >= inner0 && px < inner1) continue;
      paint<M>(row[px], colour, row_alpha * overlap(px, px + 1, xa, xb));
    }
  }
}

template <Mode M>
void line_pixels(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
                 Colour c2, double alpha) {
  const double len = std::hypot(x2 - x1, y2 - y1);
  if (!(len > 1e-9) || !(width > 0)) return;
  if (width < 1) {
    alpha *= width;
    width = 1;
  }
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  const double half = width / 2;
  // Two sides at half the width from the line, and the two ends.
  const Edge edges[4] = {{-uy, ux, -(-uy * x1 + ux * y1) + half},
                         {uy, -ux, -(uy * x1 - ux * y1) + half},
                         {ux, uy, -(ux * x1 + uy * y1)},
                         {-ux, -uy, ux * x1 + uy * y1 + len}};
  const double hx = std::fabs(uy) * half, hy = std::fabs(ux) * half;
  const ClipRect box = clip_bounds(dst, std::min(x1, x2) - hx - 1, std::min(y1, y2) - hy - 1,
                                   std::max(x1, x2) + hx + 1, std::max(y1, y2) + hy + 1);
  if (c1 == c2) {
    const Pixel colour = opaque(c1);
    fill_convex<4>(dst, edges, box, [&](Pixel& d, double, double, double cover) {
      paint<M>(d, colour, alpha * cover);
    });
    return;
  }
  const Rgb a = rgb_of(c1), b = rgb_of(c2);
  const auto shade = [&](Pixel& d, double x, double y, double cover) {
    const double t = std::clamp(((x - x1) * ux + (y - y1) * uy) / len, 0.0, 1.0);
    paint<M>(d, opaque_of(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t),
             alpha * cover);
  };
  fill_convex<4>(dst, edges, box, shade);
}

template <Mode M>
void circle_pixels(Image& dst, double cx, double cy, double r, Colour centre, Colour rim,
                   double alpha) {
  const ClipRect box = clip_bounds(dst, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
  const Rgb a = rgb_of(centre), b = rgb_of(rim);
  // A disc smaller than a pixel covers no more than its area.
  const double most = std::min(1.0, 3.14159265358979 * r * r);
  const double reach = (r + 0.5) * (r + 0.5);
  for (int py = box.y0; py < box.y1; ++py) {
    const double dy = py + 0.5 - cy;
    if (dy * dy >= reach) continue;
    const double half = std::sqrt(reach - dy * dy);
    const int x0 = clamp_floor(cx - half - 0.5, box.x0, box.x1);
    const int x1 = clamp_floor(cx + half + 1.5, box.x0, box.x1);
    Pixel* row = &dst.at(0, py);
    for (int px = x0; px < x1; ++px) {
      const double dx = px + 0.5 - cx;
      const double dist = std::sqrt(dx * dx + dy * dy);
      const double cover = std::min(most, r + 0.5 - dist);
      if (cover <= 0) continue;
      const double t = std::min(dist / r, 1.0);
      paint<M>(row[px],
               opaque_of(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t),
               alpha * cover);
    }
  }
}

// A value across a triangle: v0 at (x0, y0), changing by dx and dy per pixel.
struct Plane {
  double v0 = 0, dx = 0, dy = 0;
  double at(double x, double y, double x0, double y0) const {
    return v0 + dx * (x - x0) + dy * (y - y0);
  }
};
Plane plane(const ShadedVertex* t[3], double f0, double f1, double f2) {
  const double d1x = t[1]->x - t[0]->x, d1y = t[1]->y - t[0]->y;
  const double d2x = t[2]->x - t[0]->x, d2y = t[2]->y - t[0]->y;
  const double area = d1x * d2y - d2x * d1y;
  return {f0, ((f1 - f0) * d2y - (f2 - f0) * d1y) / area,
          ((f2 - f0) * d1x - (f1 - f0) * d2x) / area};
}

template <Mode M>
void fan_pixels(Image& dst, const ShadedVertex* v, int count) {
  // A fan that closes on itself (last vertex on the first rim vertex) has no outer edge at 0-1.
  const bool closed = count > 3 && v[count - 1].x == v[1].x && v[count - 1].y == v[1].y;
  for (int i = 1; i + 1 < count; ++i) {
    const ShadedVertex* t[3] = {&v[0], &v[i], &v[i + 1]};
    const double area =
        (t[1]->x - t[0]->x) * (t[2]->y - t[0]->y) - (t[2]->x - t[0]->x) * (t[1]->y - t[0]->y);
    if (!(std::fabs(area) > 1e-9)) continue;

    // The rim edge is the outline; a spoke is outline only at the open ends of the fan. Spokes
    // are built from vertex 0 outward in both triangles that share them, so their distances
    // are exact negatives and every pixel goes to exactly one side.
    Edge edges[3];
    edges[0] = facing(edge_through(t[1]->x, t[1]->y, t[2]->x, t[2]->y), t[0]->x, t[0]->y);
    for (int k = 1; k <= 2; ++k) {
      const ShadedVertex* far = t[k];
      const ShadedVertex* other = t[3 - k];
      Edge e = facing(edge_through(v[0].x, v[0].y, far->x, far->y), other->x, other->y);
      const int index = i + k - 1;
      e.smooth = !closed && (index == 1 || index == count - 1);
      edges[k] = e;
    }

    const Rgb c0 = rgb_of(t[0]->colour), c1 = rgb_of(t[1]->colour), c2 = rgb_of(t[2]->colour);
    const Plane pr = plane(t, c0.r, c1.r, c2.r), pg = plane(t, c0.g, c1.g, c2.g);
    const Plane pb = plane(t, c0.b, c1.b, c2.b);
    const Plane pa = plane(t, t[0]->alpha, t[1]->alpha, t[2]->alpha);
    const double ox = t[0]->x, oy = t[0]->y;
    const auto shade = [&](Pixel& d, double x, double y, double cover) {
      const double a = std::clamp(pa.at(x, y, ox, oy), 0.0, 1.0);
      paint<M>(d, opaque_of(pr.at(x, y, ox, oy), pg.at(x, y, ox, oy), pb.at(x, y, ox, oy)),
               a * cover);
    };
    const double xmin = std::min({t[0]->x, t[1]->x, t[2]->x});
    const double xmax = std::max({t[0]->x, t[1]->x, t[2]->x});
    const double ymin = std::min({t[0]->y, t[1]->y, t[2]->y});
    const double ymax = std::max({t[0]->y, t[1]->y, t[2]->y});
    fill_convex<3>(dst, edges, clip_bounds(dst, xmin - 1, ymin - 1, xmax + 1, ymax + 1), shade);
  }
}

bool finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

void fill_rect(Image& dst, double x1, double y1, double x2, double y2, Colour c, double alpha,
               Mode mode) {
  if (dst.empty() || !finite({x1, y1, x2, y2}) || !(alpha > 0)) return;
  const double xa = std::min(x1, x2), xb = std::max(x1, x2);
  const double ya = std::min(y1, y2), yb = std::max(y1, y2);
  if (mode == Mode::over) {
    rect_rows<Mode::over>(dst, xa, ya, xb, yb, c, alpha);
  } else {
    rect_rows<Mode::add>(dst, xa, ya, xb, yb, c, alpha);
  }
}

void fill_line(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
               Colour c2, double alpha, Mode mode) {
  if (dst.empty() || !finite({x1, y1, x2, y2, width}) || !(alpha > 0)) return;
  if (mode == Mode::over) {
    line_pixels<Mode::over>(dst, x1, y1, x2, y2, width, c1, c2, alpha);
  } else {
    line_pixels<Mode::add>(dst, x1, y1, x2, y2, width, c1, c2, alpha);
  }
}

void fill_circle(Image& dst, double cx, double cy, double r, Colour centre, Colour rim,
                 double alpha, Mode mode) {
  if (dst.empty() || !finite({cx, cy, r}) || !(r > 0) || !(alpha > 0)) return;
  if (mode == Mode::over) {
    circle_pixels<Mode::over>(dst, cx, cy, r, centre, rim, alpha);
  } else {
    circle_pixels<Mode::add>(dst, cx, cy, r, centre, rim, alpha);
  }
}

void fill_fan(Image& dst, const ShadedVertex* v, int count, Mode mode) {
  if (dst.empty() || v == nullptr || count < 3) return;
  for (int i = 0; i < count; ++i) {
    if (!finite({v[i].x, v[i].y, v[i].alpha})) return;
  }
  if (mode == Mode::over) {
    fan_pixels<Mode::over>(dst, v, count);
  } else {
    fan_pixels<Mode::add>(dst, v, count);
  }
}

}  // namespace rt::raster
