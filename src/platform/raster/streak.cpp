// Particle streaks: a thin diamond, its alpha falling from its middle to nothing at its tips,
// worked out in the streak's own frame one row span at a time. Its four triangles as a fan give
// the same pixels up to rounding, at several times the cost: each of those rows is a few pixels
// wide, and the fan sets up three edges and a plane for every row of every triangle.
#include <algorithm>
#include <cmath>

#include "platform/raster/convex.hpp"
#include "platform/raster/shapes.hpp"
#include "platform/raster/spans.hpp"

namespace rt::raster {

namespace {

// A pixel centre at distance s along the axis from the centre and t across it is lit at
//   min(1, 1/2 + its distance inside the rim) * a255 * (1 - |s| / h),
// the rim being the nearer of the four sides; every product is in float, so that the vector
// and plain rows give the same bytes.
struct Streak {
  float su = 0, tu = 0;           // s and t one pixel to the right
  float rim = 0, ws = 0, ht = 0;  // 1/2 + w h / L, w / L and h / L, L the length of a side
  float a255 = 0, fall = 0;       // alpha in the middle and its fall per pixel along the axis

  // The pixel's alpha 0..255 and a half, for truncation to round it.
  float level(float s, float t) const {
    const float as = std::fabs(s), at = std::fabs(t);
    const float cover = std::min(1.0f, rim - ws * as - ht * at);
    const float a = a255 - fall * as;
    return std::max(cover, 0.0f) * std::max(a, 0.0f) + 0.5f;
  }
};

// The pixels of a row from x0 to x1 one at a time, starting at pixel j of the span; s0 and t0
// are the frame's coordinates of pixel x0.
template <Mode M>
void plain_span(Pixel* row, int x0, int x1, int j, float s0, float t0, const Streak& k,
                Pixel colour) {
  for (int px = x0 + j; px < x1; ++px, ++j) {
    const float fj = float(j);
    paint<M>(row[px], colour, unsigned(k.level(s0 + fj * k.su, t0 + fj * k.tu)));
  }
}

#if defined(__SSE2__)

// Four pixels at a time: the streak's numbers in every lane, made once per streak.
struct VectorStreak {
  __m128 su, tu, rim, ws, ht, a255, fall;
  __m128i colour16;

  VectorStreak(const Streak& k, Pixel colour)
      : su(_mm_set1_ps(k.su)),
        tu(_mm_set1_ps(k.tu)),
        rim(_mm_set1_ps(k.rim)),
        ws(_mm_set1_ps(k.ws)),
        ht(_mm_set1_ps(k.ht)),
        a255(_mm_set1_ps(k.a255)),
        fall(_mm_set1_ps(k.fall)),
        colour16(widened(colour)) {}
};

// As plain_span from its start, while four pixels fit in the target's row; returns where it
// stopped. Lanes past the span paint nothing.
template <Mode M>
int vector_span(Pixel* row, int x0, int x1, int width, float s0, float t0, const VectorStreak& k) {
  const __m128 sign = _mm_set1_ps(-0.0f), zero = _mm_setzero_ps();
  const __m128 s0v = _mm_set1_ps(s0), t0v = _mm_set1_ps(t0), n = _mm_set1_ps(float(x1 - x0));
  __m128 fj = _mm_setr_ps(0, 1, 2, 3);
  int j = 0;
  for (; j < x1 - x0 && x0 + j + 4 <= width; j += 4, fj = _mm_add_ps(fj, _mm_set1_ps(4))) {
    const __m128 as = _mm_andnot_ps(sign, _mm_add_ps(s0v, _mm_mul_ps(fj, k.su)));
    const __m128 at = _mm_andnot_ps(sign, _mm_add_ps(t0v, _mm_mul_ps(fj, k.tu)));
    const __m128 cover =
        lanes::min_ps(_mm_set1_ps(1.0f),
                      _mm_sub_ps(_mm_sub_ps(k.rim, _mm_mul_ps(k.ws, as)), _mm_mul_ps(k.ht, at)));
    const __m128 a = _mm_sub_ps(k.a255, _mm_mul_ps(k.fall, as));
    const __m128 v = _mm_add_ps(_mm_mul_ps(lanes::max_ps(cover, zero), lanes::max_ps(a, zero)),
                                _mm_set1_ps(0.5f));
    const __m128i alpha = _mm_and_si128(lanes::truncate(v), _mm_castps_si128(_mm_cmplt_ps(fj, n)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
    paint4<M>(row + x0 + j, alpha, k.colour16);
  }
  return j;
}

#endif

template <Mode M, bool Vector>
void streak_pixels(Image& dst, double cx, double cy, double ux, double uy, double h, double w,
                   Colour c, double alpha) {
  // Its four corners, and the pixels about them.
  const double ex = std::fabs(ux) * h + std::fabs(uy) * w;
  const double ey = std::fabs(uy) * h + std::fabs(ux) * w;
  const ClipRect box = clip_bounds(dst, cx - ex - 1, cy - ey - 1, cx + ex + 1, cy + ey + 1);
  if (box.empty()) return;
  const double side = std::sqrt(w * w + h * h);
  const double rim = 0.5 + w * h / side, ws = w / side, ht = h / side;
  Streak k;
  k.su = float(ux);
  k.tu = float(-uy);
  k.rim = float(rim);
  k.ws = float(ws);
  k.ht = float(ht);
  k.a255 = float(std::min(alpha, 1.0) * 255);
  k.fall = float(k.a255 / h);

  // A pixel can be lit only inside all six: the four sides pushed out by half a pixel (its soft
  // outline) and the two lines across the tips (beyond them alpha is 0).
  HalfPlane sides[6];
  int count = 0;
  const auto about_centre = [&](double a, double b, double c0) {
    sides[count++] = {a, b, c0 - a * cx - b * cy};
  };
  for (const double sign_s : {1.0, -1.0}) {
    for (const double sign_t : {1.0, -1.0}) {
      // rim - ws * sign_s * s - ht * sign_t * t, with s = ux dx + uy dy and t = ux dy - uy dx.
      about_centre(-ws * sign_s * ux + ht * sign_t * uy, -ws * sign_s * uy - ht * sign_t * ux, rim);
    }
    about_centre(-sign_s * ux, -sign_s * uy, h);
  }
  const Pixel colour = opaque(c);
#if defined(__SSE2__)
  const VectorStreak vk(k, colour);
#endif
  convex_spans(sides, box, [&](int py, int x0, int x1) {
    const double dx = x0 + 0.5 - cx, dy = py + 0.5 - cy;
    const float s0 = float(ux * dx + uy * dy), t0 = float(ux * dy - uy * dx);
    Pixel* row = &dst.at(0, py);
    int j = 0;
#if defined(__SSE2__)
    if constexpr (Vector) j = vector_span<M>(row, x0, x1, dst.width, s0, t0, vk);
#endif
    plain_span<M>(row, x0, x1, j, s0, t0, k, colour);
  });
}

template <bool Vector>
void streak(Image& dst, double x, double y, double ux, double uy, double length, double thickness,
            Colour c, double alpha, Mode mode) {
  if (dst.empty()) return;
  for (const double v : {x, y, ux, uy, length, thickness, alpha}) {
    if (!std::isfinite(v)) return;
  }
  const double norm = std::sqrt(ux * ux + uy * uy);
  const double h = length / 2, w = thickness / 2;
  // As thin as the fan's triangles that would have no area.
  if (!(norm > 1e-9) || !(h > 0) || !(w > 0) || !(h * w > 1e-9) || !(alpha > 0)) return;
  if (mode == Mode::over) {
    streak_pixels<Mode::over, Vector>(dst, x, y, ux / norm, uy / norm, h, w, c, alpha);
  } else {
    streak_pixels<Mode::add, Vector>(dst, x, y, ux / norm, uy / norm, h, w, c, alpha);
  }
}

}  // namespace

void fill_streak(Image& dst, double x, double y, double ux, double uy, double length,
                 double thickness, Colour c, double alpha, Mode mode) {
  streak<true>(dst, x, y, ux, uy, length, thickness, c, alpha, mode);
}

namespace plain {
void fill_streak(Image& dst, double x, double y, double ux, double uy, double length,
                 double thickness, Colour c, double alpha, Mode mode) {
  streak<false>(dst, x, y, ux, uy, length, thickness, c, alpha, mode);
}
}  // namespace plain

}  // namespace rt::raster
