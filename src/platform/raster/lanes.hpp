// The 16-bit lane arithmetic of the SSE2 blends (two pixels a register, a channel a lane), in
// the form each target runs fastest. Natively these are SSE2 instructions; in WebAssembly the
// compiler's SSE2 header maps them onto its own vectors, where some have no single instruction.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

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

}  // namespace rt::raster::lanes

#endif
