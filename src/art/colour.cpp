/*
 * Converts hue, saturation and value to RGB, one formula for each sixth of the hue circle.
 */
#include "art/colour.hpp"

#include <cmath>

namespace art {

Rgb hsv(float hue, float saturation, float value) {
  const float h = (hue - std::floor(hue)) * 6.0f;
  // A tiny negative hue can round up to h = 6; the remainder brings it back to sector 0.
  const int sector = int(h) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1 - saturation);
  const float q = value * (1 - saturation * f);
  const float t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0:
      return {value, t, p};
    case 1:
      return {q, value, p};
    case 2:
      return {p, value, t};
    case 3:
      return {p, q, value};
    case 4:
      return {t, p, value};
    default:
      return {value, p, q};
  }
}

}  // namespace art
