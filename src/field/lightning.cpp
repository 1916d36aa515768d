/*
 * Draws an electric bolt as a chain of segments whose joints stray at random to either side of the
 * straight line between two points. lightning_bolt walks that line and strokes each segment
 * several times, and glow_line adds a core that fades outwards. The canvas alpha changes on the
 * way and is put back at the end.
 */
#include "field/lightning.hpp"

#include <algorithm>
#include <cmath>

namespace brelvonda {

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr int max_segments = 500;
constexpr double cull_margin = 10;

// The direction from a to b in degrees counter-clockwise (y down); 0 when they coincide.
double direction(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  return std::atan2(-(y2 - y1), x2 - x1) * 180 / pi;
}

bool outside_view(const rt::View& v, double x1, double y1, double x2, double y2) {
  // Only the bounding box is compared, so a slanted bolt passing a corner of the view may still be
  // drawn.
  return std::max(x1, x2) < v.x - cull_margin || std::max(y1, y2) < v.y - cull_margin ||
         std::min(x1, x2) > v.x + v.w + cull_margin || std::min(y1, y2) > v.y + v.h + cull_margin;
}
}  // namespace

void glow_line(rt::Canvas& canvas, double x1, double y1, double x2, double y2, double width,
               double alpha) {
  const double h = width / 2;
  // An alpha of 0 draws at full strength.
  const double a = alpha == 0 ? 1 : alpha;
  const rt::Colour k = canvas.colour();
  const double d = direction(x1, y1, x2, y2) * pi / 180;
  // One quad for each side, sharing the centre line: for a rightward line of width 8 the outer
  // edges lie 4 below and 4 above it.
  for (const double side : {d - pi / 2, d + pi / 2}) {
    const double ox = h * std::cos(side), oy = -h * std::sin(side);
    const rt::FanVertex fan[4] = {
        {x1, y1, k, a}, {x2, y2, k, a}, {x2 + ox, y2 + oy, k, 0}, {x1 + ox, y1 + oy, k, 0}};
    canvas.triangle_fan(fan, 4);
  }
}

int lightning_bolt(rt::Canvas& canvas, rt::Random& random, double x1, double y1, double x2,
                   double y2, double step_min, double step_max, double offset_min,
                   double offset_max) {
  if (outside_view(canvas.view(), x1, y1, x2, y2)) return 0;
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Keeps the divisions by length below from dividing by zero.
  if (length == 0) return 0;
  const double ax = (x2 - x1) / length, ay = (y2 - y1) / length;  // along the bolt
  const double sx = ay, sy = -ax;  // a quarter turn counter-clockwise on screen
  const double entry_alpha = canvas.alpha();
  double px = x1, py = y1;
  int bends = 0;
  double t = random.real(step_min, step_max);
  // With length 100 and steps of 30, joints fall at 30, 60 and 90, then 120 ends the bolt: three
  // bends. The cap ends a bolt whose steps are too small to arrive.
  for (int segment = 0; segment < max_segments; ++segment) {
    // Widest in the middle of the bolt, least near its ends.
    const double sign = random.integer(0, 1) == 0 ? -1 : 1;
    const double u = random.real(0, 1);
    const double r =
        sign * (offset_min + (offset_max - offset_min) * (-u * std::sin(pi * t / length)));
    // The last segment drops its offset and lands exactly on the end point.
    const bool done = t >= length;
    const double qx = done ? x2 : x1 + t * ax + r * sx;
    const double qy = done ? y2 : y1 + t * ay + r * sy;
    canvas.set_alpha(entry_alpha * 0.15);
    canvas.line(px, py, qx, qy, 3.7);
    canvas.line(px, py, qx, qy, 8);
    canvas.line_colour(px, py, qx, qy, 8, 16776960, 16777215);
    glow_line(canvas, px, py, qx, qy, 8, 0.8);
    if (done) break;
    px = qx;
    py = qy;
    ++bends;
    t += random.real(step_min, step_max);
  }
  canvas.set_alpha(entry_alpha);
  return bends;
}

}  // namespace brelvonda
