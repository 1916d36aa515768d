// The scanner behind lines and fans: the pixels of a convex shape bounded by a few edges, each
// pixel's coverage from its centre's distance to the edges, handed to a shader in row order.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/image.hpp"
#include "platform/raster/blit.hpp"
#include "platform/raster/clip.hpp"
#include "platform/raster/pixel.hpp"

namespace rt::raster {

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
inline Edge edge_through(double px, double py, double qx, double qy) {
  Edge e;
  e.a = py - qy;
  e.b = qx - px;
  const double inverse = 1 / std::sqrt(e.a * e.a + e.b * e.b);
  e.a *= inverse;
  e.b *= inverse;
  e.c = -(e.a * px + e.b * py);
  e.tie = e.a > 0 || (e.a == 0 && e.b > 0);
  return e;
}

inline Edge facing(Edge e, double x, double y) {
  return e.at(x, y) < 0 ? e.flipped() : e;
}

// One pixel painted with an opaque colour at alpha a (0..255).
template <Mode M>
inline void paint(Pixel& d, Pixel colour, unsigned a) {
  if (a == 0) return;
  const Pixel s = scale(colour, a);
  d = M == Mode::over ? over(d, s) : add(d, s);
}

// A channel value held to 0..255 and rounded.
inline unsigned channel(double v) {
  return unsigned(std::min(255.0, std::max(0.0, v)) + 0.5);
}

// Every pixel inside all n edges. For each row the shader hears start(x, y) with the first
// pixel's centre, then for each pixel in turn put(pixel, coverage) (when it is covered at all)
// and next(). Smooth, when 0 or more, says which edges are smooth (bit k for edge k) so that
// the test is made once, not at every pixel; the edges' own flags must say the same.
template <int n, int Smooth = -1, class Shader>
void fill_convex(Image& dst, const Edge* e, const ClipRect& box, Shader& shader) {
  // Where each edge bounds a row: the pixel index t at which its distance passes -1/2 (smooth)
  // or 0 (hard), stepping down the rows. A smooth edge's bound is exact; a hard edge's is made
  // generous by a pixel, and its pixels are then tested exactly.
  double t[n], dt[n];
  bool vertical[n];
  for (int k = 0; k < n; ++k) {
    const double limit = e[k].smooth ? -0.5 : 0;
    vertical[k] = std::fabs(e[k].a) < 1e-12;
    const double inverse = vertical[k] ? 0 : 1 / e[k].a;
    t[k] = (limit - (e[k].b * (box.y0 + 0.5) + e[k].c)) * inverse - 0.5;
    dt[k] = -e[k].b * inverse;
  }
  for (int py = box.y0; py < box.y1; ++py) {
    const double yc = py + 0.5;
    double lo = box.x0, hi = box.x1;
    for (int k = 0; k < n; ++k) {
      const double bound = t[k];
      t[k] += dt[k];
      if (vertical[k]) {
        if (e[k].b * yc + e[k].c < (e[k].smooth ? -0.5 : 0)) hi = lo;
        continue;
      }
      const double slack = e[k].smooth ? 0 : 1;
      if (e[k].a > 0) {
        lo = std::max(lo, std::floor(bound) + 1 - slack);
      } else {
        hi = std::min(hi, std::ceil(bound) + slack);
      }
    }
    // lo and hi start at the box and only narrow (a bound that is not a number never wins).
    const int x0 = int(std::min(lo, double(box.x1))), x1 = int(std::max(hi, double(box.x0)));
    if (x0 >= x1) continue;
    Pixel* row = &dst.at(0, py);
    // Smooth edges' distances step along the row; a hard edge's distance is worked out afresh
    // at each pixel, so that the two triangles sharing it see exact negatives.
    double d[n];
    for (int k = 0; k < n; ++k)
      d[k] = e[k].at(x0 + 0.5, yc);
    shader.start(x0 + 0.5, yc);
    for (int px = x0; px < x1; ++px) {
      const double xc = px + 0.5;
      double cover = 1;
      bool inside = true;
      for (int k = 0; k < n; ++k) {
        if (Smooth < 0 ? e[k].smooth : ((Smooth >> k) & 1) != 0) {
          cover = std::min(cover, 0.5 + d[k]);
          d[k] += e[k].a;
        } else {
          const double h = e[k].at(xc, yc);
          inside = inside && (h > 0 || (h == 0 && e[k].tie));
        }
      }
      if (inside && cover > 0) shader.put(row[px], cover);
      shader.next();
    }
  }
}

}  // namespace rt::raster
