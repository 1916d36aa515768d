// The lightning bolt and its glowing core line, drawn on a small target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "field/lightning.hpp"
#include "platform/canvas.hpp"

namespace {

using brelvonda::glow_line;
using brelvonda::lightning_bolt;

constexpr rt::Pixel black = rt::pack_rgba(0, 0, 0, 255);

struct Scene {
  rt::SpriteBank sprites;
  rt::FontBank fonts;
  rt::Image target{70, 70, black};
  rt::Canvas canvas{sprites, fonts};
  Scene() {
    canvas.set_target(&target);
    canvas.set_view({20, 20, 20, 20});
    canvas.set_colour(rt::c_cyan);
    canvas.set_alpha(0.6);
  }
  int painted() const {
    int n = 0;
    for (rt::Pixel p : target.pixels)
      n += p != black;
    return n;
  }
  // Whether every painted pixel's centre passes `inside`.
  bool painted_only(const std::function<bool(double, double)>& inside) const {
    for (int y = 0; y < target.height; ++y) {
      for (int x = 0; x < target.width; ++x) {
        if (target.at(x, y) != black && !inside(x + 0.5, y + 0.5)) return false;
      }
    }
    return true;
  }
};

// The distance from (px, py) to the segment from (x1, y1) to (x2, y2).
double to_segment(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

TEST(Lightning, BoltsTenPixelsOutsideTheViewAreDrawnFartherOnesCostNothing) {
  // The view is (20, 20) to (40, 40); the target around it shows what is drawn near it.
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    bool drawn;
  };
  const Case cases[] = {
      {"left, 10 out", 10, 25, 2, 35, true},    {"left, beyond", 9.9, 25, 2, 35, false},
      {"top, 10 out", 25, 10, 35, 2, true},     {"top, beyond", 25, 9.9, 35, 2, false},
      {"right, 10 out", 50, 25, 58, 35, true},  {"right, beyond", 50.1, 25, 58, 35, false},
      {"bottom, 10 out", 25, 50, 35, 58, true}, {"bottom, beyond", 25, 50.1, 35, 58, false},
      {"across the view", 0, 0, 69, 69, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    rt::Random used(5), fresh(5);
    const int bends = lightning_bolt(s.canvas, used, c.x1, c.y1, c.x2, c.y2, 3, 5, 1, 2);
    EXPECT_EQ(s.painted() > 0, c.drawn);
    EXPECT_EQ(used.next() != fresh.next(), c.drawn) << "random numbers drawn";
    if (!c.drawn) {
      EXPECT_EQ(bends, 0);
    }
    EXPECT_DOUBLE_EQ(s.canvas.alpha(), 0.6);
  }
}

TEST(Lightning, WalkLengthsAndWhatTheyReturn) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2, step_min, step_max;
    int bends;
    double reach;  // how far from the path any painted pixel may lie (< 0: nothing painted)
    bool only_near_start;
  };
  const Case cases[] = {
      {"start equal to end", 30, 30, 30, 30, 10, 25, 0, -1, false},
      {"first step longer than the bolt: one straight segment", 22, 30, 38, 30, 20, 30, 0, 5.5,
       false},
      {"steps of 10 over 45 pixels", 0, 30, 45, 30, 10, 10, 4, 20, false},
      {"steps of 10 over 40 pixels: the fourth step reaches the end", 0, 30, 40, 30, 10, 10, 3, 20,
       false},
      {"steps of 0: 500 segments about the start", 30, 30, 65, 30, 0, 0, 500, 6.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    rt::Random r(11);
    // Offsets of 10 to 15 make any bend show far off the straight path.
    const double lo = c.only_near_start ? 1 : 10, hi = 15;
    EXPECT_EQ(lightning_bolt(s.canvas, r, c.x1, c.y1, c.x2, c.y2, c.step_min, c.step_max, lo, hi),
              c.bends);
    EXPECT_DOUBLE_EQ(s.canvas.alpha(), 0.6);
    if (c.reach < 0) {
      EXPECT_EQ(s.painted(), 0);
      continue;
    }
    EXPECT_GT(s.painted(), 0);
    EXPECT_TRUE(s.painted_only([&](double px, double py) {
      return c.only_near_start ? std::hypot(px - c.x1, py - c.y1) <= c.reach
                               : to_segment(px, py, c.x1, c.y1, c.x2, c.y2) <= c.reach;
    }));
  }
}

TEST(Lightning, GlowLineAlphaZeroDrawsAFullCentreLine) {
  const auto draw = [](double alpha, double canvas_alpha, double x2) {
    Scene s;
    s.canvas.set_colour(rt::c_white);
    s.canvas.set_alpha(canvas_alpha);
    glow_line(s.canvas, 5, 30, x2, 30, 8, alpha);
    EXPECT_DOUBLE_EQ(s.canvas.alpha(), canvas_alpha);
    return s.target;
  };
  const rt::Image zero = draw(0, 1, 60), one = draw(1, 1, 60), half = draw(0.5, 1, 60);
  EXPECT_EQ(zero.pixels, one.pixels);
  // The pixel rows on either side of the centre line have their centres half a pixel off it,
  // an eighth of the way to the faded rim: 7/8 of full strength at alpha 1, half that at 0.5.
  for (const int row : {29, 30}) {
    EXPECT_NEAR(double(rt::red_of(zero.at(30, row))), 255 * 7 / 8.0, 3) << row;
    EXPECT_NEAR(double(rt::red_of(half.at(30, row))), 255 * 7 / 16.0, 3) << row;
  }
  // Soft sides: fading to nothing 4 pixels out.
  EXPECT_LT(rt::red_of(zero.at(30, 32)), rt::red_of(zero.at(30, 30)));
  EXPECT_EQ(zero.at(30, 35), black);
  EXPECT_EQ(zero.at(30, 25), black);
  // The vertex alphas are used as passed: the drawing alpha does not scale them.
  EXPECT_EQ(draw(1, 0.2, 60).pixels, one.pixels);
  // From a point to itself the fans have no area.
  const rt::Image dot = draw(1, 1, 5);
  for (rt::Pixel p : dot.pixels)
    ASSERT_EQ(p, black);
}

}  // namespace
