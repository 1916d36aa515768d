/*
 * Evaluates a curve as a function of the elapsed fraction u = t / d, scaled by c and shifted by b;
 * it keeps no state.
 */
#include "platform/easing.hpp"

#include <cmath>

namespace rt {

double ease(Ease curve, double t, double b, double c, double d) {
  // No duration means already finished, and avoids dividing by zero below.
  if (d <= 0) return b + c;
  // Not clamped: linear with b 10, c 20, d 4 gives 40 at t 6, past the end value 30.
  const double u = t / d;
  switch (curve) {
    case Ease::linear:
      return c * u + b;
    case Ease::quad_out:
      return -c * u * (u - 2) + b;
    case Ease::cubic_in:
      return c * u * u * u + b;
    case Ease::expo_in:
      // Starts at b + c/1024, not exactly b.
      return c * std::pow(2.0, 10 * (u - 1)) + b;
    case Ease::expo_out:
      return c * (1 - std::pow(2.0, -10 * u)) + b;
    case Ease::back_out: {
      const double s = 1.70158;
      const double v = u - 1;
      return c * (v * v * ((s + 1) * v + s) + 1) + b;
    }
  }
  return b;
}

const char* ease_name(Ease curve) {
  switch (curve) {
    case Ease::linear:
      return "linear";
    case Ease::quad_out:
      return "quad_out";
    case Ease::cubic_in:
      return "cubic_in";
    case Ease::expo_in:
      return "expo_in";
    case Ease::expo_out:
      return "expo_out";
    case Ease::back_out:
      return "back_out";
  }
  return "?";
}

}  // namespace rt
