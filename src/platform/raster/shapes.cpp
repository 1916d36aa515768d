#include "platform/raster/shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/raster/clip.hpp"
#include "platform/raster/convex.hpp"
#include "platform/raster/rows.hpp"
#include "platform/raster/spans.hpp"

namespace rt::raster {

namespace {

// Channels on the 0 to 255 scale, kept as doubles so that a gradient is rounded only once, after
// interpolation.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
// Red sits in the lowest byte, then green, then blue; bits from 24 up are ignored.
Rgb rgb_of(Colour c) {
  return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
}

// The length of [a, b) inside [lo, hi).
inline double overlap(double a, double b, double lo, double hi) {
  // Intervals that don't meet give a negative difference, hence the floor at 0: [3, 4) within
  // [1.5, 3.25) gives 0.25, [5, 6) within [1, 3) gives 0.
  return std::max(0.0, std::min(b, hi) - std::max(a, lo));
}

// Coverage is the product of the row's and the column's overlap, so a corner pixel gets the area
// it shares. With xa = 2.25 and xb = 5.5, columns 3 and 4 are filled as a run, column 2 is painted
// at 0.75 and column 5 at 0.5.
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
      // When the rectangle lies within one column the inner run is empty or reversed (2.2 to 2.7
      // gives 3 and 2), so nothing is skipped here and the column is painted at its true share.
      if (px >= inner0 && px < inner1) continue;
      paint<M>(row[px], colour, unsigned(to_byte(row_alpha * overlap(px, px + 1, xa, xb))));
    }
  }
}

// A line of one colour: each pixel lit at min(1, 1/2 + its distance inside the nearest of the
// four edges) times alpha, in float, so that the vector and plain rows give the same bytes.
struct SolidLine {
  float a[4];  // each edge's distance one pixel to the right
  float alpha255 = 0;
  Pixel colour = 0;

  // The pixel's alpha 0..255 and a half, for truncation to round it.
  float level(const float (&d)[4]) const {
    // An edge passing through the pixel's centre gives one half, and a centre half a pixel outside
    // gives 0. At alpha255 = 255 the first case returns 128.
    const float cover = std::min({1.0f, 0.5f + d[0], 0.5f + d[1], 0.5f + d[2], 0.5f + d[3]});
    return std::max(cover, 0.0f) * alpha255 + 0.5f;
  }
};

// Pixels x0 + j to x1 of a row, d0 the edges' distances at pixel x0.
template <Mode M>
void plain_line_span(Pixel* row, int x0, int x1, int j, const float (&d0)[4], const SolidLine& l) {
  for (int px = x0 + j; px < x1; ++px, ++j) {
    const float fj = float(j);
    const float d[4] = {d0[0] + fj * l.a[0], d0[1] + fj * l.a[1], d0[2] + fj * l.a[2],
                        d0[3] + fj * l.a[3]};
    paint<M>(row[px], l.colour, unsigned(l.level(d)));
  }
}

#if defined(__SSE2__)
// The same four pixels at a time while they fit in the target's row; returns where it stopped.
template <Mode M>
int vector_line_span(Pixel* row, int x0, int x1, int width, const float (&d0)[4],
                     const SolidLine& l, __m128i colour16) {
  const __m128 half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps();
  const __m128 alpha255 = _mm_set1_ps(l.alpha255), n = _mm_set1_ps(float(x1 - x0));
  __m128 fj = _mm_setr_ps(0, 1, 2, 3);
  int j = 0;
  for (; j < x1 - x0 && x0 + j + 4 <= width; j += 4, fj = _mm_add_ps(fj, _mm_set1_ps(4))) {
    __m128 cover = _mm_set1_ps(1.0f);
    for (int k = 0; k < 4; ++k) {
      const __m128 d = _mm_add_ps(_mm_set1_ps(d0[k]), _mm_mul_ps(fj, _mm_set1_ps(l.a[k])));
      cover = lanes::min_ps(cover, _mm_add_ps(half, d));
    }
    const __m128 v = _mm_add_ps(_mm_mul_ps(lanes::max_ps(cover, zero), alpha255), half);
    const __m128i alpha = _mm_and_si128(lanes::truncate(v), _mm_castps_si128(_mm_cmplt_ps(fj, n)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
    paint4<M>(row + x0 + j, alpha, colour16);
  }
  return j;
}
#endif

template <Mode M, bool Vector>
void solid_line(Image& dst, const Edge (&edges)[4], const ClipRect& box, Colour c,
                double alpha255) {
  SolidLine l;
  HalfPlane sides[4];
  for (int k = 0; k < 4; ++k) {
    l.a[k] = float(edges[k].a);
    // Coverage reaches 0 half a pixel outside an edge, so the span limits are pushed out by that
    // much; without it the soft outline would be cut off.
    sides[k] = {edges[k].a, edges[k].b, edges[k].c + 0.5};
  }
  l.alpha255 = float(alpha255);
  l.colour = opaque(c);
#if defined(__SSE2__)
  const __m128i colour16 = widened(l.colour);
#endif
  convex_spans(sides, box, [&](int py, int x0, int x1) {
    float d0[4];
    for (int k = 0; k < 4; ++k)
      d0[k] = float(edges[k].at(x0 + 0.5, py + 0.5));
    Pixel* row = &dst.at(0, py);
    int j = 0;
#if defined(__SSE2__)
    if constexpr (Vector) j = vector_line_span<M>(row, x0, x1, dst.width, d0, l, colour16);
#endif
    // Finishes what the vector loop left, or paints the whole span when j is still 0.
    plain_line_span<M>(row, x0, x1, j, d0, l);
  });
}

// A line whose colour follows t, its position along the line from 0 to 1.
template <Mode M>
struct GradientShader {
  Rgb from, to;
  double alpha255;
  double ux, uy, x1, y1, len;  // t = ((x, y) - (x1, y1)) . u / len
  double t = 0;
  // Must run before put, as it sets t for the row's first pixel; next then moves one pixel right,
  // which changes t by ux / len.
  void start(double x, double y) { t = ((x - x1) * ux + (y - y1) * uy) / len; }
  void put(Pixel& d, double cover) const {
    // Softened pixels beyond the ends have t outside 0 to 1 and take the end colour.
    const double k = std::clamp(t, 0.0, 1.0);
    const Pixel c =
        pack_rgba(channel(from.r + (to.r - from.r) * k), channel(from.g + (to.g - from.g) * k),
                  channel(from.b + (to.b - from.b) * k), 255);
    paint<M>(d, c, unsigned(cover * alpha255 + 0.5));
  }
  void next() { t += ux / len; }
};

template <Mode M, bool Vector>
void line_pixels(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
                 Colour c2, double alpha) {
  const double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  // Written as negated comparisons so that NaN is refused too; the divisions by len below rely on
  // this.
  if (!(len > 1e-9) || !(width > 0)) return;
  // Width 0.25 at alpha 0.8 becomes width 1 at alpha 0.2. The cap at 1 comes afterwards, so it
  // applies to the reduced alpha.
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
    solid_line<M, Vector>(dst, edges, box, c1, alpha255);
  } else {
    // Vector plays no part on this path, so both forms of fill_line draw gradients alike.
    GradientShader<M> shader{rgb_of(c1), rgb_of(c2), alpha255, ux, uy, x1, y1, len};
    fill_convex<4>(dst, edges, box, shader);
  }
}

// A disc's pixels depend only on where it falls on the pixel grid, its size, its colours and
// its alpha, so a chain of equal discs (a round button's corners, a beam drawn as a row of them)
// paints the pixels worked out for the one before instead of working them out again. The stamp
// is used only when every row of the new disc starts at the same offset from its centre with as
// many pixels (so a disc cut by the edge, or at another place inside a pixel, is worked out
// afresh), which gives the same bytes as working it out.
struct DiscRow {
  double dy = 0, dx0 = 0;  // the row's centre line and its first pixel's from the disc's centre
  int count = 0;           // its pixels
};

struct DiscStamp {
  bool valid = false;
  double r = 0, alpha255 = 0;
  Colour centre = 0, rim = 0;
  std::vector<DiscRow> rows;
  // What each pixel, row after row, has painted on it: the colour scaled by its coverage, or
  // nothing (0) where the disc misses it or covers it at 0.
  std::vector<Pixel> painted;
};

struct DiscRowAt {
  DiscRow row;
  int py = 0, x0 = 0;
};

template <Mode M>
void circle_pixels(Image& dst, double cx, double cy, double r, Colour centre, Colour rim,
                   double alpha) {
  // The last few discs worked out, so that those drawn again every frame (a button's corners)
  // are found too; the oldest gives way.
  thread_local std::array<DiscStamp, 8> stamps;
  thread_local std::size_t oldest = 0;
  thread_local std::vector<DiscRowAt> rows;
  const ClipRect box = clip_bounds(dst, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
  const Rgb a = rgb_of(centre), b = rgb_of(rim);
  const double alpha255 = std::min(alpha, 1.0) * 255, inverse_r = 1 / r;
  // A disc smaller than a pixel covers no more than its area.
  const double most = std::min(1.0, 3.14159265358979 * r * r);
  const double reach = (r + 0.5) * (r + 0.5);
  rows.clear();
  for (int py = box.y0; py < box.y1; ++py) {
    const double dy = py + 0.5 - cy;
    if (dy * dy >= reach) continue;
    const double half = std::sqrt(reach - dy * dy);
    const int x0 = clamp_floor(cx - half - 0.5, box.x0, box.x1);
    const int x1 = clamp_floor(cx + half + 1.5, box.x0, box.x1);
    rows.push_back({{dy, x0 + 0.5 - cx, x1 - x0}, py, x0});
  }
  const auto fits = [&](const DiscStamp& stamp) {
    bool same = stamp.valid && stamp.r == r && stamp.alpha255 == alpha255 &&
                stamp.centre == centre && stamp.rim == rim && stamp.rows.size() == rows.size();
    for (std::size_t i = 0; same && i < rows.size(); ++i) {
      const DiscRow& was = stamp.rows[i];
      const DiscRow& now = rows[i].row;
      same = was.dy == now.dy && was.dx0 == now.dx0 && was.count == now.count;
    }
    return same;
  };
  const auto found = std::find_if(stamps.begin(), stamps.end(), fits);
  if (found != stamps.end()) {
    const DiscStamp& stamp = *found;
    std::size_t k = 0;
    for (const DiscRowAt& at : rows) {
      Pixel* row = &dst.at(0, at.py);
      // The rows' own loops blend as over and add do, pixel by pixel, and skip the empty ones.
      if constexpr (M == Mode::over) {
        over_row(row + at.x0, stamp.painted.data() + k, at.row.count);
      } else {
        add_row_tinted(row + at.x0, stamp.painted.data() + k, at.row.count, Tint{});
      }
      k += std::size_t(at.row.count);
    }
    return;
  }
  DiscStamp& stamp = stamps[oldest];
  oldest = (oldest + 1) % stamps.size();
  stamp.valid = true;
  stamp.r = r;
  stamp.alpha255 = alpha255;
  stamp.centre = centre;
  stamp.rim = rim;
  stamp.rows.clear();
  stamp.painted.clear();
  for (const DiscRowAt& at : rows) {
    stamp.rows.push_back(at.row);
    const double dy = at.row.dy;
    Pixel* row = &dst.at(0, at.py);
    double dx = at.row.dx0;
    for (int px = at.x0; px < at.x0 + at.row.count; ++px, dx += 1) {
      const double dist = std::sqrt(dx * dx + dy * dy);
      const double cover = std::min(most, r + 0.5 - dist);
      if (cover <= 0) {
        stamp.painted.push_back(0);
        continue;
      }
      const double t = std::min(dist * inverse_r, 1.0);
      const Pixel c =
          centre == rim ? opaque(centre)
                        : pack_rgba(channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t),
                                    channel(a.b + (b.b - a.b) * t), 255);
      const unsigned cover255 = unsigned(cover * alpha255 + 0.5);
      // A colour is opaque, so its scaled form is 0 only at coverage 0, which paints nothing.
      stamp.painted.push_back(cover255 == 0 ? 0 : scale(c, cover255));
      paint<M>(row[px], c, cover255);
    }
  }
}

bool finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

template <bool Vector>
void line(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
          Colour c2, double alpha, Mode mode) {
  // Alpha is left out of the finite test because the comparison already refuses NaN, and an
  // infinite alpha is capped at 1 later.
  if (dst.empty() || !finite({x1, y1, x2, y2, width}) || !(alpha > 0)) return;
  if (mode == Mode::over) {
    line_pixels<Mode::over, Vector>(dst, x1, y1, x2, y2, width, c1, c2, alpha);
  } else {
    line_pixels<Mode::add, Vector>(dst, x1, y1, x2, y2, width, c1, c2, alpha);
  }
}

}  // namespace

void fill_rect(Image& dst, double x1, double y1, double x2, double y2, Colour c, double alpha,
               Mode mode) {
  if (dst.empty() || !finite({x1, y1, x2, y2}) || !(alpha > 0)) return;
  // Sorted because overlap and the inner run need the lower bound first.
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
  line<true>(dst, x1, y1, x2, y2, width, c1, c2, alpha, mode);
}

namespace plain {
void fill_line(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
               Colour c2, double alpha, Mode mode) {
  line<false>(dst, x1, y1, x2, y2, width, c1, c2, alpha, mode);
}
}  // namespace plain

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
