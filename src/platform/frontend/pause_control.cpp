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

double mix(double from, double to, double t) {
  return from + (to - from) * t;
}

// The sign's distance field at (px, py) from the disc's centre, for a disc of radius r.
double sign_distance(rt::Key key, double px, double py, double r) {
  if (key == rt::Key::hint) {
    // A question mark: an arc open at its lower left, a stem, a dot.
    const double w = r * 0.08, cy = -r * 0.16, arc_r = r * 0.24;
    const double angle = std::atan2(py - cy, px);
    const bool open = angle > 1.5707963 && angle < 3.1415927;
    const double arc = open ? 1e9 : std::fabs(std::hypot(px, py - cy) - arc_r) - w;
    const double stem = std::max(std::fabs(px) - w, std::fabs(py - r * 0.16) - r * 0.08);
    const double dot = std::hypot(px, py - r * 0.42) - w * 1.3;
    return std::min({arc, stem, dot});
  }
  if (key == rt::Key::push) {
    // A bar across the bottom and an arrow down onto it: a shaft and a head.
    const double w = r * 0.09;
    const double bar = std::max(std::fabs(px) - r * 0.42, std::fabs(py - r * 0.42) - w);
    const double shaft = std::max(std::fabs(px) - w, std::fabs(py + r * 0.2) - r * 0.32);
    // The head: a triangle pointing down, its tip just above the bar.
    const double tip = r * 0.26, top = -r * 0.02, half = r * 0.3;
    const double head = std::max(top - py, std::fabs(px) - half * (tip - py) / (tip - top));
    return std::min({bar, shaft, head});
  }
  // Two bars, each a ninth of the side wide and two fifths of it tall, a ninth apart.
  const double bar_w = r * 2 / 9, bar_h = r * 0.8;
  const double bx = std::fabs(std::fabs(px) - bar_w) - bar_w / 2;
  const double by = std::fabs(py) - bar_h / 2;
  return std::max(bx, by);
}
}  // namespace

rt::Image control_image(rt::Key key, int side, double glow) {
  rt::Image out(std::max(side, 1), std::max(side, 1), rt::pack_rgba(0, 0, 0, 255));
  const double r = out.width / 2.0;
  const double rim = std::max(1.0, out.width / 24.0) * (1 + 1.5 * glow);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const double px = x + 0.5 - r, py = y + 0.5 - r;
      const double d = std::hypot(px, py);
      const double disc = coverage(d - r);
      const double inner = coverage(d - (r - rim));
      const double sign = coverage(sign_distance(key, px, py, r));
      // Black, then the rim over the disc (grey, gold as it glows), the fill, the white sign.
      double red = mix(0, mix(0xA0, 0xFF, glow), disc);
      double green = mix(0, mix(0xA0, 0xD0, glow), disc);
      double blue = mix(0, mix(0xA0, 0x40, glow), disc);
      red = mix(red, 0x3C, inner);
      green = mix(green, 0x3C, inner);
      blue = mix(blue, 0x3C, inner);
      red = mix(red, 0xFF, sign);
      green = mix(green, 0xFF, sign);
      blue = mix(blue, 0xFF, sign);
      out.at(x, y) = rt::pack_rgba(unsigned(std::lround(red)), unsigned(std::lround(green)),
                                   unsigned(std::lround(blue)), 255);
    }
  }
  return out;
}

double control_glow(long long frame) {
  // A second and a half a pulse at sixty frames a second.
  const double phase = double(frame % 90) / 90;
  return std::round((0.5 - 0.5 * std::cos(phase * 2 * 3.141592653589793)) * 8) / 8;
}

}  // namespace frontend
