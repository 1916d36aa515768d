// The rasterizer's pixels: sprites placed, turned, scaled and blended, shapes and their edges,
// and clipping at the target's borders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/raster/blit.hpp"
#include "platform/raster/rows.hpp"
#include "platform/raster/shapes.hpp"
#include "raster_fixture.hpp"

namespace {

using raster_test::image;
using raster_test::near;
using raster_test::opaque;
using raster_test::premul;
using raster_test::Scene;

// Black is also the fixture's default fill, so count_not(black) counts the painted pixels,
// provided that a test's sprite has no black texel of its own.
const rt::Pixel red = opaque(255, 0, 0), green = opaque(0, 255, 0), blue = opaque(0, 0, 255);
const rt::Pixel white = opaque(255, 255, 255), black = opaque(0, 0, 0);

// A 3x2 sprite whose six texels all differ.
rt::Image six_texels() {
  // Texels run row by row, so green is texel (1, 0) and white is texel (0, 1). Since the six
  // differ, a mirrored or transposed copy fails the per-texel comparison.
  return image(3, 2, {red, green, blue, white, opaque(10, 20, 30), opaque(40, 50, 60)});
}

TEST(Sprite, LandsByItsOrigin) {
  struct Case {
    double ox, oy, x, y;
    int left, top;  // where texel (0, 0) lands
  };
  // The corner is the position minus the origin, rounded to the nearest pixel with halves going
  // up. So 5.4 - 1 = 4.4 lands on 4, while 5.5 - 1 = 4.5 and 6 - 1.5 = 4.5 land on 5.
  const Case cases[] = {
      {0, 0, 2, 3, 2, 3},     {1, 1, 5, 5, 4, 4},     {2, 1, 2, 1, 0, 0},
      {1, 1, 5.4, 5.4, 4, 4}, {1, 1, 5.6, 5.5, 5, 5}, {1.5, 0, 6, 0, 5, 0},
  };
  for (const Case& c : cases) {
    Scene s(10, 10);
    const rt::SpriteId id = s.add_sprite({six_texels()}, c.ox, c.oy);
    s.canvas.sprite(id, 0, c.x, c.y);
    SCOPED_TRACE(testing::Message()
                 << "origin " << c.ox << "," << c.oy << " at " << c.x << "," << c.y);
    const rt::Image src = six_texels();
    for (int v = 0; v < 2; ++v) {
      for (int u = 0; u < 3; ++u)
        EXPECT_EQ(s.at(c.left + u, c.top + v), src.at(u, v));
    }
    // The loop above checks only where the sprite should be; the count shows that nothing else was
    // painted.
    EXPECT_EQ(s.count_not(black), 6);
  }
}

// A sprite whose last column or row is the target's last lands whole: the clipping is by the
// target's size, not one pixel less. Both the exact path and the scaled path, at every edge.
TEST(Sprite, FlushWithAnEdgeOfTheTargetLandsWhole) {
  struct Case {
    const char* name;
    double x, y, scale;
  };
  // A 3x2 sprite (6x4 at scale 2) in a 10x7 target.
  const Case cases[] = {
      {"right edge", 7, 2, 1},
      {"bottom edge", 3, 5, 1},
      {"bottom right corner", 7, 5, 1},
      {"top left corner", 0, 0, 1},
      {"scaled, right edge", 4, 1, 2},
      {"scaled, bottom edge", 1, 3, 2},
      {"scaled, bottom right corner", 4, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s(10, 7);
    const rt::SpriteId id = s.add_sprite({rt::Image(3, 2, white)});
    s.canvas.sprite(id, 0, c.x, c.y, c.scale, c.scale);
    const int w = int(3 * c.scale), h = int(2 * c.scale);
    EXPECT_EQ(s.count_not(black), w * h);
    for (int v = 0; v < h; ++v) {
      for (int u = 0; u < w; ++u)
        EXPECT_EQ(s.at(int(c.x) + u, int(c.y) + v), white) << "pixel " << u << "," << v;
    }
  }
}

TEST(Sprite, FrameIsFlooredAndWrapped) {
  const struct {
    double frame;
    rt::Pixel shows;
  } cases[] = {{0, red}, {1.9, green}, {2, blue}, {3, red}, {-1, blue}, {-0.5, blue}, {7.2, green}};
  for (const auto& c : cases) {
    Scene s(2, 2);
    const rt::SpriteId id =
        s.add_sprite({image(1, 1, {red}), image(1, 1, {green}), image(1, 1, {blue})});
    s.canvas.sprite(id, c.frame, 0, 0);
    EXPECT_EQ(s.at(0, 0), c.shows) << "frame " << c.frame;
  }
}

// With y pointing down, 90 degrees takes an offset (x, y) to (y, -x). The centre of texel i, (i +
// 0.5, 0.5), goes to (0.5, -i - 0.5), which is pixel (5, 4 - i). That is why x0 and y0 drop to 4
// on some turns: pixels are areas, and the one beyond the corner is the one covered.
TEST(Sprite, QuarterTurnsAreCounterClockwiseAndExact) {
  // A 4x1 bar drawn at (5, 5) by its top-left corner; texel i of the bar lands at
  // (x0 + dx * i, y0 + dy * i).
  const struct {
    double angle;
    int x0, y0, dx, dy;
  } cases[] = {
      {0, 5, 5, 1, 0},    {90, 5, 4, 0, -1}, {450, 5, 4, 0, -1},
      {180, 4, 4, -1, 0}, {270, 4, 5, 0, 1}, {-90, 4, 5, 0, 1},
  };
  const rt::Pixel bar[4] = {red, green, blue, white};
  for (const auto& c : cases) {
    Scene s(10, 10);
    const rt::SpriteId id = s.add_sprite({image(4, 1, {bar[0], bar[1], bar[2], bar[3]})});
    s.canvas.sprite(id, 0, 5, 5, 1, 1, c.angle);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s.at(c.x0 + c.dx * i, c.y0 + c.dy * i), bar[i])
          << "angle " << c.angle << " texel " << i;
    }
    // A resampled turn would smear colour into neighbouring pixels, so exactly four painted
    // pixels, together with the exact colours above, pin the turn as a plain copy.
    EXPECT_EQ(s.count_not(black), 4) << "angle " << c.angle;
  }
}

TEST(Sprite, ScaledSpriteInterpolatesInsideAndKeepsItsEdges) {
  Scene s(10, 6);
  const rt::SpriteId id = s.add_sprite({image(2, 1, {red, blue})});
  s.canvas.sprite(id, 0, 2, 1, 2, 3);  // covers x 2..5, y 1..3
  for (int y = 1; y <= 3; ++y) {
    EXPECT_EQ(s.at(2, y), red);
    // Pixel 3 has its centre 1.5 pixels into the sprite, which is 0.75 in texels at scale 2. Texel
    // centres lie at 0.5 and 1.5, so it takes a quarter of blue: 255 * 0.75 = 191 and 255 * 0.25 =
    // 64. Pixel 2 samples at 0.25, before the first centre, and stays pure red instead of fading
    // out.
    EXPECT_TRUE(near(s.at(3, y), {191, 0, 64}, 1));
    EXPECT_TRUE(near(s.at(4, y), {64, 0, 191}, 1));
    EXPECT_EQ(s.at(5, y), blue);
  }
  EXPECT_EQ(s.count_not(black), 12);

  // A negative scale mirrors about the origin.
  Scene m(10, 6);
  const rt::SpriteId mid = m.add_sprite({image(2, 1, {red, blue})});
  // Texel 0 spans x 0..1 from the origin, so mirrored it spans 5..6 and fills pixel 5; texel 1
  // follows on its left in pixel 4.
  m.canvas.sprite(mid, 0, 6, 1, -1, 1);
  EXPECT_EQ(m.at(5, 1), red);
  EXPECT_EQ(m.at(4, 1), blue);
  EXPECT_EQ(m.count_not(black), 2);
}

TEST(Sprite, TurnedSpriteHasSoftEdgesAndAFullMiddle) {
  Scene s(40, 40);
  const rt::SpriteId id = s.add_sprite({rt::Image(16, 16, white)}, 8, 8);
  s.canvas.sprite(id, 0, 20, 20, 1, 1, 30);
  EXPECT_EQ(s.at(20, 20), white);
  // Somewhere along the turned outline the coverage is partial.
  int partial = 0;
  // White on black makes the red channel a direct measure of coverage, so values strictly between
  // 0 and 255 are edge pixels.
  for (rt::Pixel p : s.target.pixels)
    partial += rt::red_of(p) > 0 && rt::red_of(p) < 255;
  EXPECT_GT(partial, 20);
  // Turned, the middle of the top side reaches above its unturned place (y = 12) and the
  // unturned corner is left empty.
  EXPECT_EQ(s.at(20, 11), white);
  // Seen along the turned top side's normal, this pixel's centre is about 10.2 from the middle,
  // while the side is only 8 away. The pixel (20, 11) above is about 7.1 away and so is fully
  // inside.
  EXPECT_EQ(s.at(12, 12), black);
}

TEST(Sprite, BlendModesOverAKnownBackground) {
  const rt::Pixel bg = opaque(100, 50, 200);
  const struct {
    const char* name;
    rt::Pixel texel;
    rt::Blend blend;
    double alpha;
    rt::Colour colour;
    raster_test::Rgb want;
  } cases[] = {
      {"opaque over", red, rt::Blend::normal, 1, rt::c_white, {255, 0, 0}},
      {"half red over", premul(255, 0, 0, 128), rt::Blend::normal, 1, rt::c_white, {178, 25, 100}},
      {"half red additive",
       premul(255, 0, 0, 128),
       rt::Blend::additive,
       1,
       rt::c_white,
       {228, 50, 200}},
      {"opaque red at alpha 0.5 over", red, rt::Blend::normal, 0.5, rt::c_white, {178, 25, 100}},
      {"opaque red at alpha 0.5 additive",
       red,
       rt::Blend::additive,
       0.5,
       rt::c_white,
       {228, 50, 200}},
      {"white additive clamps", white, rt::Blend::additive, 1, rt::c_white, {255, 255, 255}},
      {"white blended cyan", white, rt::Blend::normal, 1, rt::c_cyan, {0, 255, 255}},
      {"white blended grey at alpha 0.5", white, rt::Blend::normal, 0.5, 0x808080, {114, 89, 164}},
      {"alpha 0 draws nothing", white, rt::Blend::additive, 0, rt::c_white, {100, 50, 200}},
  };
  for (const auto& c : cases) {
    for (double scale : {1.0, 2.0}) {  // the exact path and the sampled path agree
      Scene s(4, 4, bg);
      const rt::SpriteId id = s.add_sprite({image(1, 1, {c.texel})});
      s.canvas.set_blend(c.blend);
      s.canvas.sprite(id, 0, 1, 1, scale, scale, 0, c.colour, c.alpha);
      EXPECT_TRUE(near(s.at(1, 1), c.want, 1)) << c.name << " at scale " << scale;
      // The target has to stay opaque under both blend modes, even when the texel is translucent.
      EXPECT_EQ(rt::alpha_of(s.at(1, 1)), 255u) << c.name;
      // At scale 2 the sprite covers pixels 1 and 2 on both axes, so (3, 3) is the nearest
      // diagonal pixel that must stay untouched at both scales.
      EXPECT_EQ(s.at(3, 3), bg) << c.name;
    }
  }
}

TEST(Sprite, BackgroundStretchesFrameZeroOverTheTarget) {
  Scene s(8, 6);
  const rt::SpriteId id = s.add_sprite({image(2, 2, {red, green, blue, white})});
  s.canvas.background(id);
  // Corner pixels sample outside the outermost texel centres, where the colour is held, so the
  // corners show the texels unmixed.
  EXPECT_EQ(s.at(0, 0), red);
  EXPECT_EQ(s.at(7, 0), green);
  EXPECT_EQ(s.at(0, 5), blue);
  EXPECT_EQ(s.at(7, 5), white);
  EXPECT_EQ(s.count_not(black), 48);
}

// Coordinates are pixel edges, so 1..3 fills pixels 1 and 2 but not 3, and the corners may come in
// either order. A partly covered pixel is weighted by area: 0.5..1.5 covers half of pixel 0,
// giving 128, and half on both axes gives a quarter, 64.
TEST(Shapes, RectangleCoversItsAreaExactly) {
  const struct {
    double x1, y1, x2, y2;
    int x, y;
    int level;  // red channel at (x, y)
  } cases[] = {
      {1, 1, 3, 3, 1, 1, 255},        {1, 1, 3, 3, 2, 2, 255},     {1, 1, 3, 3, 3, 3, 0},
      {3, 3, 1, 1, 2, 1, 255},        {0.5, 0, 1.5, 1, 0, 0, 128}, {0.5, 0, 1.5, 1, 1, 0, 128},
      {0.5, 0.5, 1.5, 1.5, 1, 1, 64},
  };
  for (const auto& c : cases) {
    Scene s(5, 5);
    s.canvas.rectangle(c.x1, c.y1, c.x2, c.y2, rt::c_red, 1);
    EXPECT_NEAR(int(rt::red_of(s.at(c.x, c.y))), c.level, 1)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << c.x << "," << c.y;
  }
}

TEST(Shapes, GradientLineRunsFromStartColourToEndColour) {
  Scene s(32, 10);
  // Colours carry blue in the high byte, so 0xFF0000 is blue. The mix is taken at pixel centres:
  // pixel 15 is (15.5 - 2) / 26 = 0.52 along the line, hence red 123 and blue 132.
  s.canvas.line_colour(2, 5.5, 28, 5.5, 3, rt::c_red, 0xFF0000);
  EXPECT_TRUE(near(s.at(2, 5), {250, 0, 5}, 2));
  EXPECT_TRUE(near(s.at(27, 5), {5, 0, 250}, 2));
  EXPECT_TRUE(near(s.at(15, 5), {123, 0, 132}, 2));
  EXPECT_TRUE(near(s.at(15, 4), {123, 0, 132}, 2));  // three pixels wide
  EXPECT_EQ(s.at(15, 2), black);
  EXPECT_EQ(s.at(1, 5), black);  // butt ends
  EXPECT_EQ(s.at(28, 5), black);
}

TEST(Shapes, LineUsesCurrentColourAlphaAndBlend) {
  Scene s(16, 8, opaque(40, 40, 40));
  s.canvas.set_colour(rt::c_white);
  s.canvas.set_alpha(0.5);
  // A one-pixel line centred on y = 2.5 covers row 2 exactly, so coverage does not enter the
  // result. Half white over 40 gives 127.5 + 20 = 148, and added to 40 it gives 168.
  s.canvas.line(0, 2.5, 16, 2.5, 1);
  s.canvas.set_blend(rt::Blend::additive);
  s.canvas.line(0, 5.5, 16, 5.5, 1);
  EXPECT_TRUE(near(s.at(8, 2), {148, 148, 148}, 1));
  EXPECT_TRUE(near(s.at(8, 5), {168, 168, 168}, 1));
  EXPECT_EQ(s.at(8, 1), opaque(40, 40, 40));
}

TEST(Shapes, DiagonalLineIsAntiAliased) {
  Scene s(20, 20);
  // Colour and alpha are left at the canvas's initial state, which must be full in the red channel
  // for any pixel to reach 255.
  s.canvas.line(2, 2, 18, 12, 2);
  int partial = 0, full = 0;
  for (rt::Pixel p : s.target.pixels) {
    partial += rt::red_of(p) > 0 && rt::red_of(p) < 255;
    full += rt::red_of(p) == 255;
  }
  EXPECT_GT(partial, 10);
  EXPECT_GT(full, 5);
}

TEST(Shapes, CircleShadesFromCentreToRim) {
  Scene s(32, 32);
  s.canvas.circle_colour(16, 16, 10, rt::c_white, rt::c_red);
  // The shade follows the distance of the pixel centre from the middle: (15.5, 15.5) is 0.71 away,
  // or 7% of the radius, so green and blue fall to 237. At (25, 16) the distance is 9.51, leaving
  // 12.
  EXPECT_TRUE(near(s.at(15, 15), {255, 237, 237}, 3));
  EXPECT_TRUE(near(s.at(25, 16), {255, 12, 12}, 3));
  EXPECT_EQ(s.at(27, 16), black);
  EXPECT_EQ(s.at(16, 4), black);
  const int rim = int(rt::red_of(s.at(24, 21)));  // its centre 10.1 from the middle
  // The centre lies just outside the radius but part of the pixel is inside, so it must be neither
  // empty nor full. The wide bounds leave room for how the coverage is computed.
  EXPECT_GT(rim, 60);
  EXPECT_LT(rim, 200);

  Scene half(32, 32);
  half.canvas.set_alpha(0.5);
  half.canvas.circle_colour(16, 16, 10, rt::c_white, rt::c_white);
  EXPECT_TRUE(near(half.at(16, 16), {128, 128, 128}, 1));
}

// Discs drawn again (a beam is a chain of equal discs, a button's corners come back every
// frame among others) paint exactly what each disc paints when it is worked out on its own: the
// first picture draws them one after another, the second each after nine discs of other sizes
// drawn elsewhere, more than the discs kept, so that none of them can reuse another.
TEST(Shapes, DiscsDrawnAgainPaintWhatEachDiscPaintsAlone) {
  struct Chain {
    const char* what;
    double x, y, step, r;
    int discs;
    rt::Colour centre, rim;
    double alpha;
    rt::raster::Mode mode;
    double other_r = 0;  // when set, every other disc has this radius and the colours swapped
  };
  const Chain chains[] = {
      {"a beam, two pixels apart", 24, 49, 2, 5, 40, rt::c_red, rt::c_black, 0.7,
       rt::raster::Mode::add},
      {"between pixels, a step that is no whole number", 3.3, 20.6, 1.7, 4.5, 30, rt::c_white,
       rt::c_red, 1, rt::raster::Mode::over},
      {"cut by the left and top edges", -6, 2, 2, 5, 12, rt::c_red, rt::c_black, 1,
       rt::raster::Mode::add},
      {"cut by the right and bottom edges", 64, 61, 1, 6, 20, 0x40C0FF, 0x40C0FF, 0.5,
       rt::raster::Mode::over},
      {"smaller than a pixel", 10.25, 10.75, 0.5, 0.3, 16, rt::c_white, rt::c_white, 1,
       rt::raster::Mode::add},
      {"two discs in turn, as a button's boxes every frame", 30, 30, 0, 12, 12, 0xE8C8A8, 0xE8C8A8,
       1, rt::raster::Mode::over, 9},
  };
  for (const Chain& c : chains) {
    SCOPED_TRACE(c.what);
    rt::Image chained(80, 64), alone(80, 64), elsewhere(80, 64);
    for (std::size_t i = 0; i < chained.pixels.size(); ++i)
      chained.pixels[i] = alone.pixels[i] = opaque(int(i * 7 % 256), int(i * 13 % 256), 90);
    const auto draw = [&](rt::Image& into, int k) {
      const bool other = c.other_r > 0 && k % 2 == 1;
      const double r = other ? c.other_r : c.r;
      rt::raster::fill_circle(into, c.x + c.step * k, c.y, r, other ? c.rim : c.centre,
                              other ? c.centre : c.rim, c.alpha, c.mode);
    };
    for (int k = 0; k < c.discs; ++k)
      draw(chained, k);
    for (int k = 0; k < c.discs; ++k) {
      for (int d = 0; d < 9; ++d)
        rt::raster::fill_circle(elsewhere, 40, 32, 20.5 + d, c.rim, c.centre, 1, c.mode);
      draw(alone, k);
    }
    int differ = 0;
    for (std::size_t i = 0; i < chained.pixels.size(); ++i)
      differ += chained.pixels[i] != alone.pixels[i];
    EXPECT_EQ(differ, 0);
  }
}

TEST(Shapes, FanInterpolatesVertexAlphaWhateverTheCurrentAlpha) {
  // A square around (16, 16): full red at the centre vertex, alpha 0 on the rim.
  Scene s(32, 32, opaque(0, 0, 100));
  s.canvas.set_alpha(0.2);
  // The last vertex repeats the second to close the square; a fan does not close itself.
  const rt::FanVertex fan[] = {{16, 16, rt::c_red, 1}, {4, 4, rt::c_red, 0},  {28, 4, rt::c_red, 0},
                               {28, 28, rt::c_red, 0}, {4, 28, rt::c_red, 0}, {4, 4, rt::c_red, 0}};
  s.canvas.triangle_fan(fan, 6);
  // Alpha falls linearly from the centre to the sides, 12 pixels away. Half a pixel out it is 1 -
  // 0.5 / 12 = 0.958, giving red 244 and blue 4. If the current alpha of 0.2 were applied too, red
  // would be near 49.
  EXPECT_TRUE(near(s.at(15, 15), {244, 0, 4}, 4));
  EXPECT_TRUE(near(s.at(4, 16), {0, 0, 100}, 12));   // next to the alpha-0 edge
  EXPECT_TRUE(near(s.at(10, 16), {138, 0, 46}, 3));  // about half way
  EXPECT_EQ(s.at(2, 16), opaque(0, 0, 100));
}

TEST(Shapes, FanColoursFollowTheirVertices) {
  Scene s(40, 40);
  const rt::FanVertex tri[] = {{2, 2, rt::c_red, 1}, {38, 2, 0x00FF00, 1}, {2, 38, 0xFF0000, 1}};
  s.canvas.triangle_fan(tri, 3);
  // The weights come from the pixel centre: (3.5, 3.5) is 1.5 of 36 along each leg, so green and
  // blue get 4.2% each, 11, and red keeps the rest, 234.
  EXPECT_TRUE(near(s.at(3, 3), {234, 11, 11}, 2));
  EXPECT_TRUE(near(s.at(35, 3), {7, 237, 11}, 2));
  EXPECT_TRUE(near(s.at(3, 35), {7, 11, 237}, 2));
}

TEST(Shapes, FanSpokesNeitherGapNorOverlap) {
  // Additive light in a closed fan: a pixel painted twice along a spoke would be brighter, one
  // left out would be dark.
  Scene s(64, 64);
  s.canvas.set_blend(rt::Blend::additive);
  std::vector<rt::FanVertex> fan = {{32, 32, 0x646464, 1}};
  for (int k = 0; k <= 13; ++k) {
    // The k % 13 makes the last rim point bit for bit the same as the first, so the closing spoke
    // has no rounding gap.
    const double a = 2 * 3.14159265358979 * (k % 13) / 13;
    fan.push_back({32 + 28 * std::cos(a), 32 + 28 * std::sin(a), 0x646464, 1});
  }
  s.canvas.triangle_fan(fan.data(), int(fan.size()));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The polygon's sides come as close as 28 * cos(pi / 13) = 27.2 to the middle. A pixel
      // centred within 26 reaches at most 0.71 further, so it is wholly inside and must be exactly
      // 100.
      if (std::hypot(x + 0.5 - 32, y + 0.5 - 32) > 26) continue;  // the outline is soft
      ASSERT_EQ(s.at(x, y), opaque(100, 100, 100)) << x << "," << y;
    }
  }
}

TEST(Clipping, NothingIsWrittenOutsideTheTarget) {
  // Each draw straddles an edge of a 12x9 target (or lies far off it); ASan watches the writes
  // and each case must still paint the part that is inside.
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // The draws are lambdas without captures, so they convert to plain function pointers and get the
  // canvas and sprite as arguments.
  struct Case {
    const char* name;
    void (*draw)(rt::Canvas&, rt::SpriteId);
    bool paints;
  };
  // Coordinates such as 3e9 do not fit a 32-bit int, so clipping has to happen before any
  // conversion to pixel indices. A shape with an infinite or NaN coordinate is dropped whole, even
  // when, like the infinite rectangle, it would cross the target.
  const Case cases[] = {
      {"sprite left top", [](rt::Canvas& c, rt::SpriteId id) { c.sprite(id, 0, -3, -2); }, true},
      {"sprite right bottom", [](rt::Canvas& c, rt::SpriteId id) { c.sprite(id, 0, 9, 7); }, true},
      {"sprite far off", [](rt::Canvas& c, rt::SpriteId id) { c.sprite(id, 0, 3e9, -3e9); }, false},
      {"turned sprite on a corner",
       [](rt::Canvas& c, rt::SpriteId id) { c.sprite(id, 0, 11, 8, 3, 3, 33); }, true},
      {"huge sprite", [](rt::Canvas& c, rt::SpriteId id) { c.sprite(id, 0, 6, 4, 1e6, 1e6, 10); },
       true},
      {"tiny sprite", [](rt::Canvas& c, rt::SpriteId id) { c.sprite(id, 0, 6, 4, 1e-9, 1e-9); },
       false},
      {"sprite at nan", [](rt::Canvas& c, rt::SpriteId id) { c.sprite(id, nan, nan, 4); }, false},
      {"rectangle over all",
       [](rt::Canvas& c, rt::SpriteId) { c.rectangle(-5, -5, 50, 50, 255, 1); }, true},
      {"rectangle to infinity",
       [](rt::Canvas& c, rt::SpriteId) { c.rectangle(-inf, 2, inf, 3, 255, 1); }, false},
      {"line across",
       [](rt::Canvas& c, rt::SpriteId) { c.line_colour(-10, -10, 30, 20, 3, 255, 255); }, true},
      {"line to nan", [](rt::Canvas& c, rt::SpriteId) { c.line(0, 0, nan, 5, 2); }, false},
      {"circle on the edge",
       [](rt::Canvas& c, rt::SpriteId) { c.circle_colour(12, 9, 6, 255, 255); }, true},
      {"circle far off", [](rt::Canvas& c, rt::SpriteId) { c.circle_colour(-1e12, 0, 1e3, 0, 0); },
       false},
      {"fan around the target",
       [](rt::Canvas& c, rt::SpriteId) {
         // Colour and alpha are left to the vertex defaults, which must therefore be visible
         // against black.
         const rt::FanVertex f[] = {{6, 4}, {-20, -20}, {40, -20}, {40, 40}, {-20, 40}, {-20, -20}};
         c.triangle_fan(f, 6);
       },
       true},
  };
  for (const Case& c : cases) {
    Scene s(12, 9);
    const rt::SpriteId id = s.add_sprite({rt::Image(5, 4, white)});
    s.canvas.set_colour(rt::c_white);
    c.draw(s.canvas, id);
    EXPECT_EQ(s.count_not(black) > 0, c.paints) << c.name;
  }
}

TEST(Canvas, WithoutATargetDrawsNothingAndViewIsOnlyState) {
  Scene s(4, 4);
  s.canvas.set_view({100, 100, 50, 50});
  s.canvas.rectangle(0, 0, 2, 2, rt::c_red, 1);
  EXPECT_EQ(s.at(1, 1), red);  // the view does not move drawing
  // With no target, both clear and the shapes must return without drawing; the pixel read below
  // still belongs to the scene's own image.
  s.canvas.set_target(nullptr);
  s.canvas.clear(rt::c_white);
  s.canvas.rectangle(0, 0, 4, 4, rt::c_white, 1);
  EXPECT_EQ(s.at(3, 3), black);
  s.canvas.set_target(&s.target);
  // The far-off view is still set here, so this also shows that clear ignores it and covers the
  // whole target.
  s.canvas.clear(rt::c_cyan);
  EXPECT_EQ(s.count_not(opaque(0, 255, 255)), 0);
}

// The frame is not cleared before a backdrop that hides it: drawn over whatever the target held,
// such a backdrop leaves exactly its own pixels; one that lets anything through is not one.
TEST(Canvas, OnlyAnOpaqueBackdropOfTheTargetsSizeHidesIt) {
  Scene s(4, 3, opaque(9, 9, 9));
  std::vector<rt::Pixel> texels;
  for (int i = 0; i < 12; ++i)
    texels.push_back(opaque(20 * i, 255 - 20 * i, 7 * i));
  const rt::SpriteId backdrop = s.add_sprite({image(4, 3, texels)});
  texels[5] = premul(200, 100, 50, 254);
  const rt::SpriteId see_through = s.add_sprite({image(4, 3, texels)});
  const rt::SpriteId small = s.add_sprite({rt::Image(2, 3, opaque(1, 2, 3))});
  EXPECT_TRUE(s.canvas.background_hides_target(backdrop));
  EXPECT_FALSE(s.canvas.background_hides_target(see_through));
  EXPECT_FALSE(s.canvas.background_hides_target(small));
  EXPECT_FALSE(s.canvas.background_hides_target(-1));

  for (std::size_t i = 0; i < s.target.pixels.size(); ++i)
    s.target.pixels[i] = premul(int(i * 40 % 256), 30, 200, int(i * 90 % 256));
  s.canvas.background(backdrop);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(s.target.pixels[std::size_t(i)], opaque(20 * i, 255 - 20 * i, 7 * i)) << i;

  s.canvas.set_target(nullptr);
  EXPECT_FALSE(s.canvas.background_hides_target(backdrop));
}

// The vector forms of the inner loops must give the same bytes as the plain ones, whatever the
// texels, tint and background.
struct Noise {
  // A fixed seed makes a failure repeatable. It must not be zero, since shifts and xors of zero
  // give zero for ever.
  std::uint32_t state = 12345;
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // A premultiplied texel; a quarter empty, a quarter opaque.
  rt::Pixel texel() {
    const std::uint32_t kind = next() % 4;
    if (kind == 0) return 0;
    // Each channel is drawn modulo a + 1 and so never exceeds alpha, as premultiplied pixels
    // require; an alpha of 0 gives modulo 1, not a division by zero.
    const unsigned a = kind == 1 ? 255 : next() % 256;
    return rt::pack_rgba(next() % (a + 1), next() % (a + 1), next() % (a + 1), a);
  }
  rt::Pixel backdrop() { return next() | 0xFF000000u; }
};

TEST(RasterRows, VectorAndPlainFormsAgree) {
  Noise noise;
  const rt::raster::Tint tints[] = {{}, {128, 128, 128, 128}, {255, 0, 40, 200}, {3, 9, 27, 81}};
  // The lengths include the empty row and ones that are not multiples of four, so leftover pixels
  // after the wide steps are exercised too.
  for (int n : {0, 1, 3, 4, 5, 17, 64, 100}) {
    // The extra pixel lies past the n being processed. The buffers are compared whole, so one form
    // writing beyond its row shows up as a difference.
    std::vector<rt::Pixel> src(std::size_t(n) + 1), a(std::size_t(n) + 1), b;
    for (auto& p : src)
      p = noise.texel();
    // Runs of eight that are all empty or all opaque, which the wide forms skip or copy whole.
    for (std::size_t k = 0; n == 100 && k + 8 <= src.size(); k += 8) {
      // A draw of 0 empties the block, 1 makes it opaque and 2 keeps the mixed noise, so the wide
      // forms also have to switch between their cases within a row.
      const int run = int(noise.next() % 3);
      for (std::size_t j = k; j < k + 8 && run < 2; ++j)
        src[j] = run == 0 ? 0 : (noise.texel() | 0xFF000000u);
    }
    for (auto& p : a)
      p = noise.backdrop();
    // Both forms start from their own copy of the same backdrop, so the result of one cannot feed
    // the other.
    const auto check = [&](const char* what, auto vector_form, auto plain_form) {
      std::vector<rt::Pixel> x = a, y = a;
      vector_form(x.data());
      plain_form(y.data());
      EXPECT_EQ(x, y) << what << " over " << n << " pixels";
    };
    using namespace rt::raster;
    // Inside the lambdas the unqualified name is the vector form, and plain:: selects the
    // reference it must match.
    check(
        "over", [&](rt::Pixel* d) { over_row(d, src.data(), n); },
        [&](rt::Pixel* d) { plain::over_row(d, src.data(), n); });
    for (const Tint& t : tints) {
      check(
          "over tinted", [&](rt::Pixel* d) { over_row_tinted(d, src.data(), n, t); },
          [&](rt::Pixel* d) { plain::over_row_tinted(d, src.data(), n, t); });
      check(
          "add tinted", [&](rt::Pixel* d) { add_row_tinted(d, src.data(), n, t); },
          [&](rt::Pixel* d) { plain::add_row_tinted(d, src.data(), n, t); });
    }
    for (int k = 0; k < 4; ++k) {
      const rt::Pixel s = noise.texel();
      check(
          "over fill", [&](rt::Pixel* d) { over_fill(d, n, s); },
          [&](rt::Pixel* d) { plain::over_fill(d, n, s); });
      check(
          "add fill", [&](rt::Pixel* d) { add_fill(d, n, s); },
          [&](rt::Pixel* d) { plain::add_fill(d, n, s); });
    }
  }
}

TEST(RasterRows, VectorAndPlainSamplingAgree) {
  Noise noise;
  rt::Image img(9, 7);
  for (auto& p : img.pixels)
    p = noise.texel();
  const rt::raster::Tint tints[] = {{}, {100, 100, 100, 100}, {255, 10, 90, 200}};
  const double turns[] = {0, 17, 90, 200};
  const double scales[] = {0.7, 1, 2.3};
  for (const rt::raster::Tint& t : tints) {
    for (double angle : turns) {
      for (double scale : scales) {
        for (rt::raster::Mode mode : {rt::raster::Mode::over, rt::raster::Mode::add}) {
          rt::Image x(24, 24), y(24, 24);
          for (std::size_t i = 0; i < x.pixels.size(); ++i)
            x.pixels[i] = noise.backdrop();
          // Copied after the noise is filled in, so both targets start equal and a difference can
          // only come from the blit.
          y.pixels = x.pixels;
          // Degrees are turned into radians here. At 90 the cosine comes out tiny rather than
          // exactly 0, so both forms must also agree on a matrix that is only nearly a quarter
          // turn.
          const double c = std::cos(angle / 57.29577951308232),
                       s = std::sin(angle / 57.29577951308232);
          const rt::raster::Affine m{c * scale, s * scale, -s * scale, c * scale, 11.3, 12.6};
          rt::raster::blit_affine(x, img, m, t, mode);
          rt::raster::plain::blit_affine(y, img, m, t, mode);
          EXPECT_EQ(x.pixels, y.pixels) << "angle " << angle << " scale " << scale;
        }
      }
    }
  }
}

}  // namespace
