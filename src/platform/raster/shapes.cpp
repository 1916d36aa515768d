#include "platform/raster/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/raster/clip.hpp"
#include "platform/raster/convex.hpp"
#include "platform/raster/rows.hpp"

namespace rt::raster {

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb rgb_of(Colour c) {
  return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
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
      paint<M>(row[px], colour, unsigned(to_byte(row_alpha * overlap(px, px + 1, xa, xb))));
    }
  }
}

// A line of one colour: coverage times alpha.
template <Mode M>
struct SolidShader {
  Pixel colour;
  double alpha255;
  void start(double, double) {}
  void put(Pixel& d, double cover) const { paint<M>(d, colour, unsigned(cover * alpha255 + 0.5)); }
  void next() {}
};

// A line whose colour follows t, its position along the line from 0 to 1.
template <Mode M>
struct GradientShader {
  Rgb from, to;
  double alpha255;
  double ux, uy, x1, y1, len;  // t = ((x, y) - (x1, y1)) . u / len
  double t = 0;
  void start(double x, double y) { t = ((x - x1) * ux + (y - y1) * uy) / len; }
  void put(Pixel& d, double cover) const {
    const double k = std::clamp(t, 0.0, 1.0);
    const Pixel c =
        pack_rgba(channel(from.r + (to.r - from.r) * k), channel(from.g + (to.g - from.g) * k),
                  channel(from.b + (to.b - from.b) * k), 255);
    paint<M>(d, c, unsigned(cover * alpha255 + 0.5));
  }
  void next() { t += ux / len; }
};

template <Mode M>
void line_pixels(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
                 Colour c2, double alpha) {
  const double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (!(len > 1e-9) || !(width > 0)) return;
  if (width < 1) {
    alpha *= width;
    width = 1;
  }
  const double alpha255 = std::min(alpha, 1.0) * 255;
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
    SolidShader<M> shader{opaque(c1), alpha255};
    fill_convex<4>(dst, edges, box, shader);
  } else {
    GradientShader<M> shader{rgb_of(c1), rgb_of(c2), alpha255, ux, uy, x1, y1, len};
    fill_convex<4>(dst, edges, box, shader);
  }
}

template <Mode M>
void circle_pixels(Image& dst, double cx, double cy, double r, Colour centre, Colour rim,
                   double alpha) {
  const ClipRect box = clip_bounds(dst, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
  const Rgb a = rgb_of(centre), b = rgb_of(rim);
  const double alpha255 = std::min(alpha, 1.0) * 255, inverse_r = 1 / r;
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
    double dx = x0 + 0.5 - cx;
    for (int px = x0; px < x1; ++px, dx += 1) {
      const double dist = std::sqrt(dx * dx + dy * dy);
      const double cover = std::min(most, r + 0.5 - dist);
      if (cover <= 0) continue;
      const double t = std::min(dist * inverse_r, 1.0);
      const Pixel c =
          centre == rim ? opaque(centre)
                        : pack_rgba(channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t),
                                    channel(a.b + (b.b - a.b) * t), 255);
      paint<M>(row[px], c, unsigned(cover * alpha255 + 0.5));
    }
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

}  // namespace rt::raster
