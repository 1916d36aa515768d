// Penner's easing curves: t elapsed, b start, c change, d duration.
#pragma once

namespace rt {

enum class Ease { linear, quad_out, cubic_in, expo_in, expo_out, back_out };

double ease(Ease curve, double t, double b, double c, double d);
const char* ease_name(Ease curve);

}  // namespace rt
