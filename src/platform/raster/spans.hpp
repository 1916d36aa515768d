// The rows of a convex region as spans of pixels, and four pixels of one colour painted at
// once: the pieces of the shapes that work out their pixels four at a time (streaks, lines).
#pragma once

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>

#include "platform/raster/lanes.hpp"
#endif

#include "platform/raster/blit.hpp"
#include "platform/raster/clip.hpp"

namespace rt::raster {

// The side a x + b y + c > 0 of a line, at pixel centres.
struct HalfPlane {
  double a = 0, b = 0, c = 0;
};

// Calls row(py, x0, x1) for the rows of box in turn with the pixels whose centres may lie inside
// all N half-planes. Each span is generous by a thousandth of a pixel, for callers that weigh
// their pixels in float: a pixel that near a side is lit by less than half a level. Where each
// side crosses a row is stepped down the rows; the largest of the lower bounds and the smallest
// of the upper ones give the span.
template <int N, class Row>
void convex_spans(const HalfPlane (&planes)[N], ClipRect box, Row&& row) {
  constexpr double margin = 1e-3;
  double lower[N], lower_step[N], upper[N], upper_step[N];
  int lowers = 0, uppers = 0;
  for (const HalfPlane& p : planes) {
    // A side along the rows keeps a range of rows: y > -c / b or y < -c / b.
    if (std::fabs(p.a) < 1e-9) {
      const double edge = -p.c / p.b - 0.5;
      if (p.b > 0) {
        box.y0 = std::max(box.y0, clamp_floor(edge - margin, box.y0, box.y1));
      } else {
        box.y1 = std::min(box.y1, clamp_floor(edge + margin, box.y0, box.y1) + 1);
      }
      continue;
    }
    // The pixel index where the side crosses the first row's centre line.
    const double at = -(p.b * (box.y0 + 0.5) + p.c) / p.a - 0.5;
    if (p.a > 0) {
      lower[lowers] = at - margin;
      lower_step[lowers++] = -p.b / p.a;
    } else {
      upper[uppers] = at + margin;
      upper_step[uppers++] = -p.b / p.a;
    }
  }
  for (int py = box.y0; py < box.y1; ++py) {
    double lo = box.x0 - 1, hi = box.x1;
    for (int i = 0; i < lowers; ++i) {
      lo = std::max(lo, lower[i]);
      lower[i] += lower_step[i];
    }
    for (int i = 0; i < uppers; ++i) {
      hi = std::min(hi, upper[i]);
      upper[i] += upper_step[i];
    }
    // A pixel px is in when lo < px < hi; here box.x0 - 1 <= lo < hi <= box.x1, and truncation
    // is floor where it matters (from 0 up).
    if (!(lo < hi)) continue;
    const int x0 = lo < box.x0 ? box.x0 : int(lo) + 1;
    const int x1 = hi < box.x0 ? box.x0 : std::min(box.x1, int(hi) + 1);
    if (x0 < x1) row(py, x0, x1);
  }
}

#if defined(__SSE2__)

// The four pixels at p painted as paint<M> paints them: an opaque colour (its channels widened
// to the 16-bit lanes of two pixels) at four alphas 0..255, one in each 32-bit lane. An alpha of
// 0 leaves its pixel as it was.
template <Mode M>
inline void paint4(Pixel* p, __m128i alpha, __m128i colour16) {
  const __m128i zero = _mm_setzero_si128();
  // Each pixel's alpha in the four lanes of its channels.
  const __m128i a16 = _mm_packs_epi32(alpha, alpha);
  const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
  const __m128i f01 = _mm_unpacklo_epi32(pairs, pairs), f23 = _mm_unpackhi_epi32(pairs, pairs);
  const __m128i s01 = lanes::div255(_mm_mullo_epi16(colour16, f01));
  const __m128i s23 = lanes::div255(_mm_mullo_epi16(colour16, f23));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i out;
  if constexpr (M == Mode::add) {
    out = _mm_adds_epu8(d, _mm_packus_epi16(s01, s23));
  } else {
    // The colour is opaque, so the source's alpha is its factor.
    const __m128i full = _mm_set1_epi16(255);
    const __m128i lo = _mm_add_epi16(
        s01, lanes::div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, f01))));
    const __m128i hi = _mm_add_epi16(
        s23, lanes::div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, f23))));
    out = _mm_packus_epi16(lo, hi);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}

// An opaque colour's channels in the 16-bit lanes of two pixels.
inline __m128i widened(Pixel colour) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128());
}

#endif

}  // namespace rt::raster
