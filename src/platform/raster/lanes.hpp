// The 16-bit lane arithmetic of the SSE2 blends (two pixels a register, a channel a lane), in
// the form each target runs fastest. Natively these are SSE2 instructions; in WebAssembly the
// compiler's SSE2 header maps them onto its own vectors, where some have no single instruction.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>

namespace rt::raster::lanes {

// v / 255 rounded in every lane, for v up to 255 * 255, by one high multiply: ((v + 128) * 257)
// >> 16.
inline __m128i div255_by_multiply(__m128i v) {
  return _mm_mulhi_epu16(_mm_add_epi16(v, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// The same number by shifts: (w + (w >> 8)) >> 8 with w = v + 128, as pixel.hpp divides.
inline __m128i div255_by_shifts(__m128i v) {
  const __m128i w = _mm_add_epi16(v, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(w, _mm_srli_epi16(w, 8)), 8);
}

// WebAssembly has no high multiply (it is made of two widening multiplies and a shuffle there),
// so it divides by shifts.
inline __m128i div255(__m128i v) {
#if defined(__wasm_simd128__)
  return div255_by_shifts(v);
#else
  return div255_by_multiply(v);
#endif
}

// Each of two widened pixels' alpha in all four of its lanes.
inline __m128i alphas(__m128i v16) {
#if defined(__wasm_simd128__)
  return wasm_i16x8_shuffle(v16, v16, 3, 3, 3, 3, 7, 7, 7, 7);
#else
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
#endif
}

// Each lane's smaller and larger of a and b as SSE2 picks them (b when they are equal or either
// is not a number). The SSE2 header of WebAssembly makes these of a compare and a select; its
// own pseudo-minimum and maximum are the same choice with the operands swapped.
inline __m128 min_ps(__m128 a, __m128 b) {
#if defined(__wasm_simd128__)
  return wasm_f32x4_pmin(b, a);
#else
  return _mm_min_ps(a, b);
#endif
}
inline __m128 max_ps(__m128 a, __m128 b) {
#if defined(__wasm_simd128__)
  return wasm_f32x4_pmax(b, a);
#else
  return _mm_max_ps(a, b);
#endif
}

// Each lane truncated to a whole number, for lanes from 0 to 2^31 (alpha levels and the like).
// WebAssembly's SSE2 header converts lane by lane through the C library; its own conversion
// gives the same numbers in that range.
inline __m128i truncate(__m128 v) {
#if defined(__wasm_simd128__)
  return wasm_i32x4_trunc_sat_f32x4(v);
#else
  return _mm_cvttps_epi32(v);
#endif
}

}  // namespace rt::raster::lanes

#endif
