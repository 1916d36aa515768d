// The row blends eight pixels at a time, where the processor has AVX2: the SSE2 arithmetic of
// rows.cpp on both 128-bit halves of a register at once, so the bytes are the same.
#include "platform/raster/rows_avx2.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#define ROWS_AVX2 __attribute__((target("avx2")))

namespace rt::raster::avx2 {

namespace {

// v / 255 rounded, for v up to 255 * 255: ((v + 128) * 257) >> 16 is the same number.
ROWS_AVX2 inline __m256i div255(__m256i v) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Each widened pixel's alpha in all four of its lanes.
ROWS_AVX2 inline __m256i alphas(__m256i v16) {
  const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6,
                                          7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
  return _mm256_shuffle_epi8(v16, spread);
}

ROWS_AVX2 inline __m256i over16(__m256i d16, __m256i s16) {
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alphas(s16));
  return _mm256_add_epi16(s16, div255(_mm256_mullo_epi16(d16, keep)));
}

ROWS_AVX2 inline __m256i over8(__m256i d, __m256i s) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = over16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero));
  const __m256i hi = over16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero));
  return _mm256_packus_epi16(lo, hi);
}

// over(d, tint(s)): the tinted source stays widened, as its channels are at most 255.
ROWS_AVX2 inline __m256i over_tinted8(__m256i d, __m256i s, __m256i factors) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), factors));
  const __m256i hi = div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), factors));
  return _mm256_packus_epi16(over16(_mm256_unpacklo_epi8(d, zero), lo),
                             over16(_mm256_unpackhi_epi8(d, zero), hi));
}

ROWS_AVX2 inline __m256i load(const Pixel* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
ROWS_AVX2 inline void store(Pixel* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// One row's whole groups of eight; the number of pixels blended.
ROWS_AVX2 inline int over_groups(Pixel* dst, const Pixel* src, int n) {
  const __m256i alpha_mask = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = load(src + i);
    const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(s, alpha_mask), alpha_mask);
    if (_mm256_movemask_epi8(opaque) == -1) {
      store(dst + i, s);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(s, zero)) == -1) continue;
    store(dst + i, over8(load(dst + i), s));
  }
  return i;
}

ROWS_AVX2 inline __m256i factors_of(Tint t) {
  return _mm256_setr_epi16(short(t.r), short(t.g), short(t.b), short(t.a), short(t.r), short(t.g),
                           short(t.b), short(t.a), short(t.r), short(t.g), short(t.b), short(t.a),
                           short(t.r), short(t.g), short(t.b), short(t.a));
}

ROWS_AVX2 inline int over_tinted_groups(Pixel* dst, const Pixel* src, int n, __m256i factors) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = load(src + i);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(s, zero)) == -1) continue;
    store(dst + i, over_tinted8(load(dst + i), s, factors));
  }
  return i;
}

}  // namespace

bool available() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}

ROWS_AVX2 int over_row(Pixel* dst, const Pixel* src, int n) {
  return over_groups(dst, src, n);
}

ROWS_AVX2 int over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t) {
  return over_tinted_groups(dst, src, n, factors_of(t));
}

// A sprite's rows in one call. A ball is 48 rows of six groups, and a call a row (and a call
// for its end, with nothing left) took an eighth of the ball's time.
ROWS_AVX2 int over_rows(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                        std::ptrdiff_t src_stride, int n, int rows) {
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    over_groups(dst, src, n);
  return n & ~7;
}

ROWS_AVX2 int over_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                               std::ptrdiff_t src_stride, int n, int rows, Tint t) {
  const __m256i factors = factors_of(t);
  for (int row = 0; row < rows; ++row, dst += dst_stride, src += src_stride)
    over_tinted_groups(dst, src, n, factors);
  return n & ~7;
}

}  // namespace rt::raster::avx2

#else

namespace rt::raster::avx2 {
bool available() {
  return false;
}
int over_row(Pixel*, const Pixel*, int) {
  return 0;
}
int over_row_tinted(Pixel*, const Pixel*, int, Tint) {
  return 0;
}
int over_rows(Pixel*, std::ptrdiff_t, const Pixel*, std::ptrdiff_t, int, int) {
  return 0;
}
int over_rows_tinted(Pixel*, std::ptrdiff_t, const Pixel*, std::ptrdiff_t, int, int, Tint) {
  return 0;
}
}  // namespace rt::raster::avx2

#endif
