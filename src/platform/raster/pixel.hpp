// Pixel arithmetic of the rasterizer: 8-bit channels, premultiplied alpha, two channels at a time.
//
// A pixel is split into its red+blue and green+alpha halves (0x00BB00RR and 0x00AA00GG), so one
// 32-bit multiply scales two channels. Every product is divided by 255 exactly and rounded, so
// 255 stays 255 and an opaque target stays opaque.
#pragma once

#include <cstdint>

#include "platform/image.hpp"
#include "platform/types.hpp"

namespace rt::raster {

inline constexpr std::uint32_t low_lanes = 0x00FF00FFu;

// Both 16-bit lanes of v (each at most 255 * 255) divided by 255, rounded.
inline constexpr std::uint32_t div255_lanes(std::uint32_t v) {
  v += 0x00800080u;
  return ((v + ((v >> 8) & low_lanes)) >> 8) & low_lanes;
}

// One channel product a * b / 255, rounded.
inline constexpr unsigned mul255(unsigned a, unsigned b) {
  const unsigned v = a * b + 128;
  return (v + (v >> 8)) >> 8;
}

// Every channel of p scaled by f / 255.
inline constexpr Pixel scale(Pixel p, unsigned f) {
  return div255_lanes((p & low_lanes) * f) | (div255_lanes(((p >> 8) & low_lanes) * f) << 8);
}

// Channels scaled by their own factors: the colour and alpha that multiply a texel.
struct Tint {
  unsigned r = 255, g = 255, b = 255, a = 255;
  bool identity() const { return (r & g & b & a) == 255; }
};
inline constexpr Pixel tint(Pixel p, Tint t) {
  return mul255(red_of(p), t.r) | (mul255(green_of(p), t.g) << 8) |
         (mul255(blue_of(p), t.b) << 16) | (mul255(alpha_of(p), t.a) << 24);
}

// The tint of colour c (0xBBGGRR) at alpha (0..255): premultiplied, so the colour is scaled too.
inline constexpr Tint tint_of(Colour c, unsigned alpha) {
  return {mul255(c & 0xFF, alpha), mul255((c >> 8) & 0xFF, alpha), mul255((c >> 16) & 0xFF, alpha),
          alpha};
}

// Adds lanes that may exceed 255 and clamps each to 255.
inline constexpr std::uint32_t saturate_lanes(std::uint32_t sum) {
  const std::uint32_t over = (sum >> 8) & 0x00010001u;
  return (sum | (over * 0xFF)) & low_lanes;
}

// The two blends a drawing uses: over (below) and add (further below).
enum class Mode { over, add };

// Premultiplied "over": src + dst * (1 - src alpha).
inline constexpr Pixel over(Pixel dst, Pixel src) {
  const unsigned keep = 255 - alpha_of(src);
  const std::uint32_t rb =
      saturate_lanes((src & low_lanes) + div255_lanes((dst & low_lanes) * keep));
  const std::uint32_t ga =
      saturate_lanes(((src >> 8) & low_lanes) + div255_lanes(((dst >> 8) & low_lanes) * keep));
  return rb | (ga << 8);
}

// Additive: dst + src, each channel clamped.
inline constexpr Pixel add(Pixel dst, Pixel src) {
  const std::uint32_t rb = saturate_lanes((src & low_lanes) + (dst & low_lanes));
  const std::uint32_t ga = saturate_lanes(((src >> 8) & low_lanes) + ((dst >> 8) & low_lanes));
  return rb | (ga << 8);
}

// An opaque pixel of colour c.
inline constexpr Pixel opaque(Colour c) {
  return 0xFF000000u | (c & 0xFFFFFFu);
}

// A level 0..1 as 0..255, rounded; anything not a number counts as 0.
inline int to_byte(double v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<int>(v * 255 + 0.5);
}

}  // namespace rt::raster
