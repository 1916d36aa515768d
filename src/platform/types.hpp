// Small shared vocabulary of the runtime: ids, colours and the step rate.
#pragma once

#include <cstdint>

namespace rt {

using InstanceId = std::int64_t;
using KindId = int;
using SpriteId = int;
using FontId = int;

// "No instance": what a look-up answers when nothing matches.
inline constexpr InstanceId noone = -4;

// Colours are 0xBBGGRR: red in the low byte.
using Colour = std::uint32_t;
inline constexpr Colour c_white = 16777215;
inline constexpr Colour c_black = 0;
inline constexpr Colour c_red = 255;
inline constexpr Colour c_cyan = 16776960;

inline constexpr int steps_per_second = 60;
inline constexpr int audio_rate = 44100;
inline constexpr int samples_per_step = audio_rate / steps_per_second;  // 735

// Real numbers are compared with a small tolerance.
inline constexpr double epsilon = 1e-5;
inline bool approx_eq(double a, double b) {
  return a - b < epsilon && b - a < epsilon;
}
inline bool approx_ge(double a, double b) {
  return a > b - epsilon;
}
inline bool approx_le(double a, double b) {
  return a < b + epsilon;
}

}  // namespace rt
