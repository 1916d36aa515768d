#include "platform/frontend/pause_control.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
// How much of a pixel a shape covers, from its signed distance to the shape's edge (negative
// inside): one pixel of smooth edge.
double coverage(double distance) {
  return std::clamp(0.5 - distance, 0.0, 1.0);
}

unsigned mix(unsigned from, unsigned to, double t) {
  return unsigned(std::lround(from + (double(to) - from) * t));
}
}  // namespace

rt::Image pause_control_image(int side) {
  rt::Image out(std::max(side, 1), std::max(side, 1), rt::pack_rgba(0, 0, 0, 255));
  const double r = out.width / 2.0;
  const double rim = std::max(1.0, out.width / 24.0);
  // Two bars, each a ninth of the side wide and two fifths of it tall, a ninth apart.
  const double bar_w = out.width / 9.0, bar_h = out.width * 0.4;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const double px = x + 0.5 - r, py = y + 0.5 - r;
      const double d = std::hypot(px, py);
      const double disc = coverage(d - r);
      const double inner = coverage(d - (r - rim));
      // The bars: boxes centred at +-bar_w on x.
      const double bx = std::fabs(std::fabs(px) - bar_w) - bar_w / 2;
      const double by = std::fabs(py) - bar_h / 2;
      const double bar = coverage(std::max(bx, by));
      // Black, then the rim's grey over the disc, the fill inside the rim, the white bars.
      unsigned v = mix(0, 0xA0, disc);
      v = mix(v, 0x3C, inner);
      v = mix(v, 0xFF, bar);
      out.at(x, y) = rt::pack_rgba(v, v, v, 255);
    }
  }
  return out;
}

}  // namespace frontend
