// The shapes worked out four pixels at a time: the particle streak against the fan of its four
// triangles that it stands in for, a line of one colour against its pixels worked out in double
// precision, and each one's vector rows against its plain ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/raster/convex.hpp"
#include "platform/raster/shapes.hpp"
#include "raster_fixture.hpp"

namespace {

using raster_test::opaque;
using raster_test::Scene;

constexpr double degrees = 3.14159265358979323846 / 180;

struct StreakCase {
  const char* name;
  double x, y, angle, length, thickness;
  rt::Colour colour;
  double alpha;
  bool additive;
};

// A half of 16 long and 0.75 across: the side whose slope is 0.75 / 16 runs along the rows.
const double side_along_rows = std::atan2(0.75, 16) / degrees;

const StreakCase streaks[] = {
    {"along the rows", 32.3, 24.7, 0, 32, 3, 0xFFFFFF, 1, true},
    {"down the columns", 32, 24, 90, 40, 3, 0xFFFFFF, 1, true},
    {"turned, over", 30.5, 20.25, 37, 60, 3, 0x3080FF, 0.8, false},
    {"long, mostly off the target", 31, 22, 123.4, 250, 3, 0x0080FF, 0.5, true},
    {"as short as at birth", 10.6, 40.1, 200, 3.2, 3, 0xFFFFFF, 1, false},
    {"across the right edge", 60, 5, 315, 45, 1.5, 0x00FF00, 0.3, true},
    {"on the corner", 0, 0, 315, 30, 3, 0xFF00FF, 1, false},
    {"a side along the rows", 33.2, 23.9, side_along_rows, 32, 1.5, 0xFFFFFF, 0.9, true},
    {"thinner than a pixel", 20, 30, 71, 24, 0.4, 0xFFFFFF, 1, true},
    {"faint", 35, 25, 250, 30, 3, 0xFFFFFF, 0.02, true},
};

// A backdrop with some colour in every channel, so that over and add both show.
void backdrop(Scene& s) {
  for (int y = 0; y < s.target.height; ++y) {
    for (int x = 0; x < s.target.width; ++x)
      s.target.at(x, y) = opaque(40 + x, 90 + y, 60);
  }
}

void as_fan(rt::Canvas& canvas, const StreakCase& c) {
  const double ux = std::cos(c.angle * degrees), uy = -std::sin(c.angle * degrees);
  const double h = c.length / 2, w = c.thickness / 2, x = c.x, y = c.y;
  const rt::FanVertex fan[] = {{x, y, c.colour, c.alpha},
                               {x + ux * h, y + uy * h, c.colour, 0},
                               {x - uy * w, y + ux * w, c.colour, c.alpha},
                               {x - ux * h, y - uy * h, c.colour, 0},
                               {x + uy * w, y - ux * w, c.colour, c.alpha},
                               {x + ux * h, y + uy * h, c.colour, 0}};
  canvas.triangle_fan(fan, 6);
}

rt::raster::Mode mode_of(bool additive) {
  return additive ? rt::raster::Mode::add : rt::raster::Mode::over;
}

// The largest difference of two images in any channel, and how many pixels differ at all.
struct Difference {
  int worst = 0, pixels = 0;
};
Difference difference(const rt::Image& a, const rt::Image& b) {
  Difference d;
  for (std::size_t k = 0; k < a.pixels.size(); ++k) {
    const rt::Pixel p = a.pixels[k], q = b.pixels[k];
    d.pixels += p != q;
    for (int shift = 0; shift < 32; shift += 8)
      d.worst = std::max(d.worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
  }
  return d;
}

int changed(const rt::Image& before, const rt::Image& after) {
  return difference(before, after).pixels;
}

// What a shape paints over `before` against what its reference paints: more than `at_least`
// pixels, none more than one level apart, at least 95% of them to the byte.
void expect_up_to_rounding(const rt::Image& before, const rt::Image& reference,
                           const rt::Image& got, int at_least) {
  const int painted = changed(before, reference);
  const Difference d = difference(reference, got);
  EXPECT_GT(painted, at_least);
  EXPECT_LE(d.worst, 1);
  EXPECT_LE(d.pixels * 20, painted);
}

// draw(target, plain, shift) with the vector rows and with the plain ones give the same bytes,
// at a few offsets of a pixel's fraction, so that spans start and end in every lane of a group
// of four, the right edge included.
template <typename Draw>
void expect_vector_rows_as_plain(Draw draw) {
  for (const double shift : {0.0, 0.25, 1.5, 2.75}) {
    Scene vector(61, 47), plain(61, 47);
    backdrop(vector);
    backdrop(plain);
    draw(vector.target, false, shift);
    draw(plain.target, true, shift);
    ASSERT_EQ(vector.target.pixels, plain.target.pixels) << shift;
  }
}

TEST(Streak, PaintsWhatTheFanOfItsFourTrianglesPaintsUpToRounding) {
  for (const StreakCase& c : streaks) {
    SCOPED_TRACE(c.name);
    Scene fan(64, 48), streak(64, 48);
    backdrop(fan);
    backdrop(streak);
    const rt::Image before = fan.target;
    for (Scene* s : {&fan, &streak})
      s->canvas.set_blend(c.additive ? rt::Blend::additive : rt::Blend::normal);
    as_fan(fan.canvas, c);
    streak.canvas.streak(c.x, c.y, std::cos(c.angle * degrees), -std::sin(c.angle * degrees),
                         c.length, c.thickness, c.colour, c.alpha);
    expect_up_to_rounding(before, fan.target, streak.target, 5);
  }
}

TEST(Streak, VectorRowsGiveThePlainRowsBytes) {
  for (const StreakCase& c : streaks) {
    SCOPED_TRACE(c.name);
    const double ux = std::cos(c.angle * degrees), uy = -std::sin(c.angle * degrees);
    expect_vector_rows_as_plain([&](rt::Image& target, bool plain, double shift) {
      const auto fill = plain ? rt::raster::plain::fill_streak : rt::raster::fill_streak;
      fill(target, c.x + shift, c.y, ux, uy, c.length, c.thickness, c.colour, c.alpha,
           mode_of(c.additive));
    });
  }
}

TEST(Streak, NothingOfNoSizeOrNotANumber) {
  const double nan = std::nan("");
  struct Odd {
    double x, ux, length, thickness, alpha;
  };
  const Odd odd[] = {{nan, 1, 20, 3, 1}, {30, nan, 20, 3, 1}, {30, 0, 20, 3, 1},   {30, 1, 0, 3, 1},
                     {30, 1, 20, 0, 1},  {30, 1, 20, 3, 0},   {30, 1, 1e300, 3, 1}};
  for (const Odd& o : odd) {
    Scene s(64, 48);
    rt::raster::fill_streak(s.target, o.x, 24, o.ux, 0, o.length, o.thickness, 0xFFFFFF, o.alpha,
                            rt::raster::Mode::add);
    const bool huge = o.length > 1e100;
    // A streak too long to see fades from its middle over more than the target's width.
    EXPECT_EQ(s.count_not(opaque(0, 0, 0)) > 0, huge) << o.x << " " << o.ux << " " << o.length;
  }
}

struct LineCase {
  const char* name;
  double x1, y1, x2, y2, width;
  rt::Colour colour;
  double alpha;
  bool additive;
};

const LineCase lines[] = {
    {"along a row", 3.5, 20.25, 50.75, 20.25, 3, 0x3080FF, 0.8, true},
    {"down a column", 30.5, 2, 30.5, 45, 2, 0xFFFFFF, 1, false},
    {"turned", 5.2, 7.9, 44.1, 33.3, 1, 0x50B0FF, 0.8, true},
    {"short and wide", 20, 20, 24, 23, 3, 0xFF00FF, 0.6, false},
    {"thinner than a pixel", 10, 40, 55, 12, 0.3, 0xFFFFFF, 1, true},
    {"across the corner", -10, -10, 70, 60, 2.5, 0x00FF00, 1, false},
};

// The line's pixels as the edges' distances in double precision weigh them.
void reference_line(rt::Image& dst, const LineCase& c) {
  double width = c.width, alpha = c.alpha;
  if (width < 1) {
    alpha *= width;
    width = 1;
  }
  const double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
  const double ux = (c.x2 - c.x1) / len, uy = (c.y2 - c.y1) / len, half = width / 2;
  for (int y = 0; y < dst.height; ++y) {
    for (int x = 0; x < dst.width; ++x) {
      const double dx = x + 0.5 - c.x1, dy = y + 0.5 - c.y1;
      const double along = dx * ux + dy * uy, across = dy * ux - dx * uy;
      const double inside = std::min({half - across, half + across, along, len - along});
      const double cover = std::min(1.0, 0.5 + inside);
      if (!(cover > 0)) continue;
      const auto a = unsigned(cover * std::min(alpha, 1.0) * 255 + 0.5);
      if (c.additive) {
        rt::raster::paint<rt::raster::Mode::add>(
            dst.at(x, y), opaque(c.colour & 0xFF, (c.colour >> 8) & 0xFF, c.colour >> 16), a);
      } else {
        rt::raster::paint<rt::raster::Mode::over>(
            dst.at(x, y), opaque(c.colour & 0xFF, (c.colour >> 8) & 0xFF, c.colour >> 16), a);
      }
    }
  }
}

TEST(SolidLine, PaintsItsPixelsAsTheEdgesDistancesWeighThemUpToRounding) {
  for (const LineCase& c : lines) {
    SCOPED_TRACE(c.name);
    Scene reference(64, 48), line(64, 48);
    backdrop(reference);
    backdrop(line);
    const rt::Image before = line.target;
    reference_line(reference.target, c);
    rt::raster::fill_line(line.target, c.x1, c.y1, c.x2, c.y2, c.width, c.colour, c.colour, c.alpha,
                          mode_of(c.additive));
    expect_up_to_rounding(before, reference.target, line.target, 20);
  }
}

TEST(SolidLine, VectorRowsGiveThePlainRowsBytes) {
  for (const LineCase& c : lines) {
    SCOPED_TRACE(c.name);
    expect_vector_rows_as_plain([&](rt::Image& target, bool plain, double shift) {
      const auto fill = plain ? rt::raster::plain::fill_line : rt::raster::fill_line;
      fill(target, c.x1 + shift, c.y1, c.x2 + shift, c.y2, c.width, c.colour, c.colour, c.alpha,
           mode_of(c.additive));
    });
  }
}

}  // namespace
