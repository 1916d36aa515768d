// Numbers as the game writes them: plain decimal digits, no separators.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace brelvonda {

inline std::string decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v) < 0.5 ? 0.0 : v);
  return buf;
}

// ":" and the number, as the penalty and chain popups write them (their fonts draw the ":" as a
// minus sign and a times sign).
inline std::string colon_number(double v) {
  return std::string(1, ':').append(decimal(v));
}

}  // namespace brelvonda
