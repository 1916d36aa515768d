// Pixel arithmetic four channels at a time without vector instructions: a pixel's channels in the
// four 16-bit lanes of one 64-bit word (red, blue, green, alpha from the lowest), so one 64-bit
// multiply scales all four. The numbers are those of pixel.hpp, which does two channels a
// multiply; a program built without vectors blends its rows this way.
#pragma once

#include <cstdint>

#include "platform/raster/pixel.hpp"

namespace rt::raster::word {

using Word = std::uint64_t;

inline constexpr Word low_lanes = 0x00FF00FF00FF00FFull;

inline constexpr Word widen(Pixel p) {
  return Word(p & raster::low_lanes) | (Word((p >> 8) & raster::low_lanes) << 32);
}

// The lanes back to a pixel; each lane must be at most 255.
inline constexpr Pixel narrow(Word w) {
  return Pixel(w & raster::low_lanes) | (Pixel(w >> 24) & ~raster::low_lanes);
}

// Every lane (at most 255 * 255) divided by 255, rounded, as div255_lanes does.
inline constexpr Word div255(Word v) {
  v += 0x0080008000800080ull;
  return ((v + ((v >> 8) & low_lanes)) >> 8) & low_lanes;
}

// Every lane (at most 510) clamped to 255.
inline constexpr Word saturate(Word sum) {
  const Word over = (sum >> 8) & 0x0001000100010001ull;
  return (sum | (over * 0xFF)) & low_lanes;
}

inline constexpr unsigned alpha(Word w) {
  return unsigned(w >> 48);
}

// Whether every lane is at most the alpha lane, as in a well-made premultiplied pixel: "over"
// of such a source never passes 255, so it needs no clamp. Each lane of (alpha + 256) minus the
// lane keeps its ninth bit exactly when the lane is at most alpha.
inline constexpr bool within_alpha(Word w) {
  constexpr Word ninth = 0x0100010001000100ull;
  const Word alphas = Word(alpha(w)) * 0x0001000100010001ull;
  return (((alphas | ninth) - w) & ninth) == ninth;
}

// Every channel scaled by f / 255 (f at most 255).
inline constexpr Word scale(Word w, unsigned f) {
  return div255(w * f);
}

// Premultiplied "over" of a widened source on a widened target.
inline constexpr Word over(Word dst, Word src) {
  return saturate(src + div255(dst * (255 - alpha(src))));
}

inline constexpr Word add(Word dst, Word src) {
  return saturate(src + dst);
}

}  // namespace rt::raster::word
