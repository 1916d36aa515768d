#include "platform/raster/rows.hpp"

#include <cstring>

#include "platform/raster/word.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "platform/raster/lanes.hpp"
#include "platform/raster/rows_avx2.hpp"
#endif

namespace rt::raster {

namespace plain {

void over_row(Pixel* dst, const Pixel* src, int n) {
  for (int i = 0; i < n; ++i) {
    const Pixel s = src[i];
    // Only a pixel that is zero in all channels may be skipped: one with zero alpha but some
    // colour still adds light.
    if (s == 0) continue;
    dst[i] = alpha_of(s) == 255 ? s : over(dst[i], s);
  }
}

// A tint of one factor for every channel (white at some alpha, as a flash or a fade is) scales
// two channels with each multiply; the same numbers as tint().
void over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  if (t.r == t.a && t.g == t.a && t.b == t.a) {
    for (int i = 0; i < n; ++i) {
      if (src[i] != 0) dst[i] = over(dst[i], scale(src[i], t.a));
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (src[i] != 0) dst[i] = over(dst[i], tint(src[i], t));
  }
}

void add_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  if (t.r == t.a && t.g == t.a && t.b == t.a) {
    for (int i = 0; i < n; ++i) {
      if (src[i] != 0) dst[i] = add(dst[i], scale(src[i], t.a));
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (src[i] != 0) dst[i] = add(dst[i], tint(src[i], t));
  }
}

void over_fill(Pixel* dst, int n, Pixel s) {
  // At full alpha nothing of the target is kept, so blending reduces to a plain store.
  if (alpha_of(s) == 255) {
    for (int i = 0; i < n; ++i)
      dst[i] = s;
    return;
  }
  for (int i = 0; i < n; ++i)
    dst[i] = over(dst[i], s);
}

void add_fill(Pixel* dst, int n, Pixel s) {
  for (int i = 0; i < n; ++i)
    dst[i] = add(dst[i], s);
}

}  // namespace plain

namespace words {

using word::narrow;
using word::widen;

// Two texels a 64-bit word: a pair of opaque ones is copied at once, an empty pair skipped;
// eight texels are tested at once first, as most of a sprite's row is opaque or empty.
void over_row(Pixel* dst, const Pixel* src, int n) {
  constexpr std::uint64_t both_opaque = 0xFF000000FF000000ull;
  // The pair at i, its two texels in one word.
  const auto pair = [&](int i, std::uint64_t two) {
    if ((two & both_opaque) == both_opaque) {
      std::memcpy(dst + i, &two, sizeof two);
    } else if (two != 0) {
      plain::over_row(dst + i, src + i, 2);
    }
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w[4];
    std::memcpy(w, src + i, sizeof w);
    if ((w[0] & w[1] & w[2] & w[3] & both_opaque) == both_opaque) {
      std::memcpy(dst + i, w, sizeof w);
    } else if ((w[0] | w[1] | w[2] | w[3]) != 0) {
      for (int k = 0; k < 4; ++k)
        pair(i + 2 * k, w[k]);
    }
  }
  for (; i + 2 <= n; i += 2) {
    std::uint64_t two;
    std::memcpy(&two, src + i, sizeof two);
    pair(i, two);
  }
  plain::over_row(dst + i, src + i, n - i);
}

// "over" of one tinted texel onto the pixels of a run, two at a time: the red and blue of both
// pixels in the lanes of one word, their green and alpha in another, so each multiply scales
// four channels and no pixel is widened on its own. The texel's channels are within its alpha,
// so no lane passes 255.
struct RunOver {
  std::uint64_t rb = 0, ga = 0;  // the tinted texel's halves, twice
  unsigned keep = 255;

  explicit RunOver(Pixel tinted) : keep(255 - alpha_of(tinted)) {
    constexpr std::uint64_t twice = 0x0000000100000001ull;
    rb = std::uint64_t(tinted & raster::low_lanes) * twice;
    ga = std::uint64_t((tinted >> 8) & raster::low_lanes) * twice;
  }
  void two(Pixel* dst) const {
    std::uint64_t d;
    std::memcpy(&d, dst, sizeof d);
    const std::uint64_t r_b = rb + word::div255((d & word::low_lanes) * keep);
    const std::uint64_t g_a = ga + word::div255(((d >> 8) & word::low_lanes) * keep);
    d = r_b | (g_a << 8);
    std::memcpy(dst, &d, sizeof d);
  }
};

// A run of equal texels (the flat stretches of a gradient, a flash's middle) is tinted once, and
// blended two pixels at a time where its channels are within its alpha.
void over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  const bool uniform = t.r == t.a && t.g == t.a && t.b == t.a;
  Pixel last = 0;
  word::Word tinted = 0;
  unsigned keep = 255;
  for (int i = 0; i < n;) {
    const Pixel s = src[i];
    if (s == 0) {
      ++i;
      continue;
    }
    if (s != last) {
      last = s;
      tinted = uniform ? word::scale(widen(s), t.a) : widen(tint(s, t));
      keep = 255 - word::alpha(tinted);
    }
    if (i + 1 < n && src[i + 1] == s && word::within_alpha(tinted)) {
      const RunOver run(narrow(tinted));
      for (; i + 1 < n && src[i] == s && src[i + 1] == s; i += 2)
        run.two(dst + i);
      continue;
    }
    dst[i] = narrow(word::saturate(tinted + word::div255(widen(dst[i]) * keep)));
    ++i;
  }
}

void add_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  if (t.r == t.a && t.g == t.a && t.b == t.a) {
    for (int i = 0; i < n; ++i) {
      if (src[i] != 0) dst[i] = narrow(word::add(widen(dst[i]), word::scale(widen(src[i]), t.a)));
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (src[i] != 0) dst[i] = narrow(word::add(widen(dst[i]), widen(tint(src[i], t))));
  }
}

void over_fill(Pixel* dst, int n, Pixel s) {
  if (alpha_of(s) == 255) {
    plain::over_fill(dst, n, s);
    return;
  }
  const word::Word w = widen(s);
  const unsigned keep = 255 - alpha_of(s);
  for (int i = 0; i < n; ++i)
    dst[i] = narrow(word::saturate(w + word::div255(widen(dst[i]) * keep)));
}

void add_fill(Pixel* dst, int n, Pixel s) {
  const word::Word w = widen(s);
  for (int i = 0; i < n; ++i)
    dst[i] = narrow(word::add(widen(dst[i]), w));
}

}  // namespace words

#if defined(__SSE2__)

namespace {

// Four pixels at a time, each channel widened to 16 bits: two pixels per register.
using lanes::alphas;
using lanes::div255;

// src + dst * (255 - src alpha) / 255 for two widened pixels, before packing (which clamps).
inline __m128i over16(__m128i d16, __m128i s16) {
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alphas(s16));
  // A lane can reach 510, for example 200 + 155 = 355 when a source channel exceeds its alpha.
  // That fits 16 bits, and the unsigned pack then brings it to 255, as saturate_lanes does in the
  // scalar code.
  return _mm_add_epi16(s16, div255(_mm_mullo_epi16(d16, keep)));
}

inline __m128i over4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = over16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
  const __m128i hi = over16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
  return _mm_packus_epi16(lo, hi);
}

// tint(s) for two widened pixels: every channel times its factor / 255 (at most 255).
inline __m128i tint16(__m128i s16, __m128i factors) {
  return div255(_mm_mullo_epi16(s16, factors));
}

// tint(s) for four pixels.
inline __m128i tint4(__m128i s, __m128i factors) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(tint16(_mm_unpacklo_epi8(s, zero), factors),
                          tint16(_mm_unpackhi_epi8(s, zero), factors));
}

// over(d, tint(s)) for four pixels, the tinted source kept widened.
inline __m128i over_tinted4(__m128i d, __m128i s, __m128i factors) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo =
      over16(_mm_unpacklo_epi8(d, zero), tint16(_mm_unpacklo_epi8(s, zero), factors));
  const __m128i hi =
      over16(_mm_unpackhi_epi8(d, zero), tint16(_mm_unpackhi_epi8(s, zero), factors));
  return _mm_packus_epi16(lo, hi);
}

inline __m128i factors_of(Tint t) {
  // Lowest lane first, matching red in a pixel's low byte. Factors must stay within 0..255 so that
  // the products fit 16 bits.
  return _mm_setr_epi16(short(t.r), short(t.g), short(t.b), short(t.a), short(t.r), short(t.g),
                        short(t.b), short(t.a));
}

inline __m128i load(const Pixel* p) {
  // Unaligned access, because a clipped row can begin at any pixel.
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store(Pixel* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// The row loops, told once for a whole image whether to take the AVX2 forms first.
inline void over_row_sse2(Pixel* dst, const Pixel* src, int n, bool wide) {
  const __m128i alpha_mask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  // Whole runs of opaque or empty texels need no arithmetic.
  const auto four = [&](int i) {
    const __m128i s = load(src + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha_mask), alpha_mask)) == 0xFFFF) {
      store(dst + i, s);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) != 0xFFFF) {
      store(dst + i, over4(load(dst + i), s));
    }
  };
  int i = wide ? avx2::over_row(dst, src, n) : 0;
  // Eight texels are tested at once, then four.
  for (; i + 8 <= n; i += 8) {
    const __m128i s0 = load(src + i), s1 = load(src + i + 4);
    const __m128i both = _mm_and_si128(_mm_and_si128(s0, s1), alpha_mask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(both, alpha_mask)) == 0xFFFF) {
      store(dst + i, s0);
      store(dst + i + 4, s1);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s0, s1), zero)) != 0xFFFF) {
      four(i);
      four(i + 4);
    }
  }
  for (; i + 4 <= n; i += 4)
    four(i);
  if (i < n) plain::over_row(dst + i, src + i, n - i);
}

inline void over_row_tinted_sse2(Pixel* dst, const Pixel* src, int n, Tint t, bool wide) {
  const __m128i factors = factors_of(t);
  const __m128i zero = _mm_setzero_si128();
  int i = wide ? avx2::over_row_tinted(dst, src, n, t) : 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = load(src + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
    store(dst + i, over_tinted4(load(dst + i), s, factors));
  }
  if (i < n) plain::over_row_tinted(dst + i, src + i, n - i, t);
}

inline void add_row_tinted_sse2(Pixel* dst, const Pixel* src, int n, Tint t) {
  const __m128i factors = factors_of(t);
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = load(src + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
    store(dst + i, _mm_adds_epu8(load(dst + i), tint4(s, factors)));
  }
  plain::add_row_tinted(dst + i, src + i, n - i, t);
}

bool wide_rows(int n) {
  return n >= 8 && avx2::available();
}

}  // namespace

void over_row(Pixel* dst, const Pixel* src, int n) {
  over_row_sse2(dst, src, n, wide_rows(n));
}
void over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  over_row_tinted_sse2(dst, src, n, t, wide_rows(n));
}
void add_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  add_row_tinted_sse2(dst, src, n, t);
}

// The AVX2 forms take the whole groups of eight of every row, then the SSE2 ones the ends.
void over_rows(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src, std::ptrdiff_t src_stride,
               int n, int rows) {
  const int done = wide_rows(n) ? avx2::over_rows(dst, dst_stride, src, src_stride, n, rows) : 0;
  if (done == n) return;
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    over_row_sse2(dst + done, src + done, n - done, false);
}
void over_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                      std::ptrdiff_t src_stride, int n, int rows, Tint t) {
  const int done =
      wide_rows(n) ? avx2::over_rows_tinted(dst, dst_stride, src, src_stride, n, rows, t) : 0;
  if (done == n) return;
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    over_row_tinted_sse2(dst + done, src + done, n - done, t, false);
}
void add_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                     std::ptrdiff_t src_stride, int n, int rows, Tint t) {
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    add_row_tinted_sse2(dst, src, n, t);
}

void over_fill(Pixel* dst, int n, Pixel s) {
  if (alpha_of(s) == 255) {
    plain::over_fill(dst, n, s);
    return;
  }
  // The source half of "over" is the same for every pixel.
  const __m128i zero = _mm_setzero_si128();
  // All four pixels are equal, so one widened pair serves both the low and the high half.
  const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(s)), zero);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alphas(s16));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i d = load(dst + i);
    const __m128i lo =
        _mm_add_epi16(s16, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)));
    const __m128i hi =
        _mm_add_epi16(s16, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)));
    store(dst + i, _mm_packus_epi16(lo, hi));
  }
  plain::over_fill(dst + i, n - i, s);
}

void add_fill(Pixel* dst, int n, Pixel s) {
  const __m128i s4 = _mm_set1_epi32(int(s));
  int i = 0;
  for (; i + 4 <= n; i += 4)
    store(dst + i, _mm_adds_epu8(load(dst + i), s4));
  plain::add_fill(dst + i, n - i, s);
}

#else

void over_row(Pixel* dst, const Pixel* src, int n) {
  words::over_row(dst, src, n);
}
void over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  words::over_row_tinted(dst, src, n, t);
}
void add_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  words::add_row_tinted(dst, src, n, t);
}
void over_rows(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src, std::ptrdiff_t src_stride,
               int n, int rows) {
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    words::over_row(dst, src, n);
}
void over_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                      std::ptrdiff_t src_stride, int n, int rows, Tint t) {
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    words::over_row_tinted(dst, src, n, t);
}
void add_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                     std::ptrdiff_t src_stride, int n, int rows, Tint t) {
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    words::add_row_tinted(dst, src, n, t);
}
void over_fill(Pixel* dst, int n, Pixel s) {
  words::over_fill(dst, n, s);
}
void add_fill(Pixel* dst, int n, Pixel s) {
  words::add_fill(dst, n, s);
}

#endif

}  // namespace rt::raster
