// Colours as the art code mixes them: straight RGB in floats, and premultiplied RGBA pixels.
#pragma once

#include <cstdint>

#include "platform/types.hpp"

namespace art {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// A premultiplied pixel: r, g and b are already multiplied by a.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Written as 0xRRGGBB, the way colour pickers show it.
constexpr Rgb hex(std::uint32_t rrggbb) {
  return {float((rrggbb >> 16) & 0xFF) / 255.0f, float((rrggbb >> 8) & 0xFF) / 255.0f,
          float(rrggbb & 0xFF) / 255.0f};
}

// The game's own colour integers are 0xBBGGRR.
inline rt::Colour to_game_colour(Rgb c) {
  auto byte = [](float v) { return rt::Colour(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16);
}

inline Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb operator*(Rgb c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}
inline Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb lighter(Rgb c, float t) {
  return mix(c, {1, 1, 1}, t);
}
inline Rgb darker(Rgb c, float t) {
  return mix(c, {0, 0, 0}, t);
}
inline float luminance(Rgb c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

inline Rgba premultiply(Rgb c, float alpha = 1) {
  return {c.r * alpha, c.g * alpha, c.b * alpha, alpha};
}
inline Rgba operator*(Rgba c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}
// Porter-Duff "over" on premultiplied pixels.
inline Rgba over(Rgba top, Rgba bottom) {
  const float k = 1 - top.a;
  return {top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

// Hue in turns (0..1), saturation and value 0..1.
Rgb hsv(float hue, float saturation, float value);

}  // namespace art
