// The particle facility: bursts, life in steps, motion, the colour ramps, regions and replay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/particles.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

// The fixture's own particle: a streak whose colour runs red, green, blue over its life of 40
// steps, fading out in its second half, growing a quarter of its size a step.
rt::ParticleType ramp_streak() {
  rt::ParticleType t;
  t.shape = rt::ParticleShape::line;
  // Equal bounds fix a value, so the size and life of these particles can be checked exactly while
  // speed and direction still vary.
  t.size_min = t.size_max = 0.5;
  t.size_incr = 0.25;
  t.xscale = t.yscale = 2;
  // Colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
  t.colour[0] = 0x0000FF;
  t.colour[1] = 0x00FF00;
  t.colour[2] = 0xFF0000;
  t.alpha[0] = 1;
  t.alpha[1] = 1;
  t.alpha[2] = 0;
  t.speed_min = 0.5;
  t.speed_max = 2;
  t.dir_min = 0;
  t.dir_max = 359;
  t.orient_relative = true;
  t.additive = true;
  t.life_min = t.life_max = 40;
  return t;
}

// The members are initialised in the order they are declared: the system, type and emitter are
// made by particles, and the emitter needs the system's handle. Reordering them would use a member
// before it is set.
struct Burst {
  rt::Particles particles;
  int system = particles.create_system(-900);
  int type = particles.create_type(ramp_streak());
  int emitter = particles.create_emitter(system);

  // A burst at a point: an 8 x 8 gaussian ellipse around it.
  void at(double cx, double cy, rt::Random& random, int count = 20) {
    particles.set_region(emitter, cx - 4, cx + 4, cy - 4, cy + 4, rt::RegionShape::ellipse,
                         rt::Distribution::gaussian);
    particles.burst(emitter, type, count, random);
  }
  // This is a reference to the live particles, which later bursts and advances change. A test that
  // needs an earlier state has to copy it.
  const std::vector<rt::Particle>& all() { return particles.system(system).particles; }
};

TEST(Particles, ABurstLivesExactlyItsLifeAndMovesAlongItsDirection) {
  Burst b;
  rt::Random random(5);
  b.at(240, 400, random);
  ASSERT_EQ(b.particles.count(b.system), 20);
  const std::vector<rt::Particle> born = b.all();
  for (const auto& p : born) {
    EXPECT_GE(p.speed, 0.5);
    EXPECT_LE(p.speed, 2);
    EXPECT_GE(p.dir, 0);
    EXPECT_LE(p.dir, 359);
    EXPECT_EQ(p.life, 40);
    EXPECT_DOUBLE_EQ(p.size, 0.5);
  }
  // Born in step s, drawn in steps s .. s+39: advance runs at the end of each of them.
  for (int step = 1; step <= 39; ++step) {
    b.particles.advance();
    ASSERT_EQ(b.particles.count(b.system), 20) << step;
  }
  // Particles can be matched to their birth state by index because all have the same life, so none
  // has been removed and the order is unchanged.
  for (std::size_t k = 0; k < born.size(); ++k) {
    const auto& p = b.all()[k];
    const auto& p0 = born[k];
    const double a = p0.dir * pi / 180;
    EXPECT_NEAR(p.x, p0.x + 39 * p0.speed * std::cos(a), 1e-9);
    // Directions are in degrees anticlockwise while y grows downwards, so the sine is subtracted:
    // heading 90 moves a particle up the screen.
    EXPECT_NEAR(p.y, p0.y - 39 * p0.speed * std::sin(a), 1e-9);
    EXPECT_NEAR(p.size, 0.5 + 39 * 0.25, 1e-9);
    EXPECT_EQ(p.age, 39);
  }
  // The 40th advance ends the life of 40 steps and removes the whole burst at once.
  b.particles.advance();
  EXPECT_EQ(b.particles.count(b.system), 0);
}

TEST(Particles, LifeIsDrawnFromItsRange) {
  rt::Particles particles;
  const int system = particles.create_system(10);
  rt::ParticleType t = ramp_streak();
  t.life_min = 80;
  t.life_max = 100;
  const int type = particles.create_type(t);
  const int emitter = particles.create_emitter(system);
  rt::Random random(9);
  particles.burst(emitter, type, 300, random);
  int shortest = 1000, longest = 0;
  for (const auto& p : particles.system(system).particles) {
    shortest = std::min(shortest, p.life);
    longest = std::max(longest, p.life);
  }
  // Lives are whole steps from 80 to 100 with both ends included. 300 draws over 21 values reach
  // both ends with this fixed seed, so the exact comparison is repeatable.
  EXPECT_EQ(shortest, 80);
  EXPECT_EQ(longest, 100);
  for (int step = 1; step < 80; ++step)
    particles.advance();
  // 79 advances have run, one short of the shortest life, so none may be missing yet. The next
  // loop adds 21 more, 100 in all, which ends even the longest.
  EXPECT_EQ(particles.count(system), 300);
  for (int step = 80; step <= 100; ++step)
    particles.advance();
  EXPECT_EQ(particles.count(system), 0);
}

TEST(Particles, SpeedGrowsAndGravityAddsToTheMotion) {
  rt::Particles particles;
  const int system = particles.create_system(0);
  rt::ParticleType t;
  t.speed_min = t.speed_max = 2;
  t.speed_incr = 0.5;
  t.dir_min = t.dir_max = 90;  // straight up
  t.gravity = 0.25;
  t.gravity_dir = 0;  // pulling right
  t.life_min = t.life_max = 10;
  const int type = particles.create_type(t);
  const int emitter = particles.create_emitter(system);
  particles.set_region(emitter, 100, 100, 200, 200, rt::RegionShape::rectangle,
                       rt::Distribution::linear);
  rt::Random random(1);
  particles.burst(emitter, type, 1, random);
  // Each step moves by the current motion, then speed and gravity change it.
  double x = 100, y = 200, speed = 2, drift = 0;
  for (int step = 0; step < 5; ++step) {
    particles.advance();
    x += drift;
    y -= speed;
    speed += 0.5;
    drift += 0.25;
    const auto& p = particles.system(system).particles.front();
    ASSERT_NEAR(p.x, x, 1e-9) << step;
    ASSERT_NEAR(p.y, y, 1e-9) << step;
    // The speed grows only by its own increment. What gravity adds is kept apart, so the
    // particle's speed and direction do not include the sideways drift.
    ASSERT_NEAR(p.speed, speed, 1e-9) << step;
  }
}

TEST(Particles, ColourAndAlphaFollowTheThreePointRamps) {
  const rt::ParticleType t = ramp_streak();
  struct Case {
    int age;
    rt::Colour colour;
    double alpha;
  };
  const auto rgb = [](rt::Colour r, rt::Colour g, rt::Colour b) { return r | g << 8 | b << 16; };
  // The first half of the life blends colour 0 into 1 and the second half 1 into 2. At age 39 of
  // 40 the second half is 0.95 done, so green is 0.05 x 255, about 13, blue is about 242, and
  // alpha is 0.05.
  const Case cases[] = {
      {0, rgb(255, 0, 0), 1},       // red at birth
      {10, rgb(128, 128, 0), 1},    // half way from red to green
      {20, rgb(0, 255, 0), 1},      // green at half-life
      {30, rgb(0, 128, 128), 0.5},  // half way from green to blue
      {39, rgb(0, 13, 242), 0.05},  // the last step it is drawn
      {40, rgb(0, 0, 255), 0},      // blue at the end
  };
  for (const auto& c : cases) {
    const rt::Colour got = rt::particle_colour(t, c.age, 40);
    // Channels are compared one at a time, because a rounding difference of 1 in blue would be
    // 65536 in the packed value.
    for (int shift = 0; shift <= 16; shift += 8) {
      EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.colour >> shift) & 0xFF), 1)
          << "age " << c.age << " channel " << shift;
    }
    EXPECT_NEAR(rt::particle_alpha(t, c.age, 40), c.alpha, 1e-9) << "age " << c.age;
  }
  // One colour throughout stays that colour.
  rt::ParticleType plain;
  // Blending a colour with itself must not lose a unit to rounding at any age, so this comparison
  // is exact.
  plain.colour[0] = plain.colour[1] = plain.colour[2] = 0x123456;
  for (int age = 0; age <= 90; age += 9)
    EXPECT_EQ(rt::particle_colour(plain, age, 90), 0x123456u);
}

TEST(Particles, AOnePointRegionPutsEveryParticleOnThePoint) {
  rt::Particles particles;
  const int system = particles.create_system(10);
  const int type = particles.create_type(ramp_streak());
  const int emitter = particles.create_emitter(system);
  rt::Random random(3);
  // A region with no width or height is allowed. The positions are compared exactly, so the spread
  // must come out as zero and not as a tiny offset or a division by zero.
  particles.set_region(emitter, 123.5, 123.5, 456.25, 456.25, rt::RegionShape::ellipse,
                       rt::Distribution::gaussian);
  particles.burst(emitter, type, 3, random);
  ASSERT_EQ(particles.count(system), 3);
  for (const auto& p : particles.system(system).particles) {
    EXPECT_EQ(p.x, 123.5);
    EXPECT_EQ(p.y, 456.25);
  }
}

TEST(Particles, BurstsWithDifferentRegionsAreEachCentredOnTheirOwnPoint) {
  Burst b;
  rt::Random random(11);
  b.at(100, 120, random);
  b.at(380, 700, random);
  ASSERT_EQ(b.particles.count(b.system), 40);
  const double centres[2][2] = {{100, 120}, {380, 700}};
  for (int group = 0; group < 2; ++group) {
    double mx = 0, my = 0;
    for (int k = 0; k < 20; ++k) {
      // New particles are added after those already there, so the first 20 belong to the first
      // burst and the next 20 to the second. Moving the region between bursts must not shift the
      // earlier group.
      const auto& p = b.all()[std::size_t(group * 20 + k)];
      const double dx = p.x - centres[group][0], dy = p.y - centres[group][1];
      // The region has a radius of 4, so a squared distance of 16 is a hard limit: even gaussian
      // positions may not fall outside the ellipse.
      EXPECT_LE(dx * dx + dy * dy, 16 + 1e-9) << group << " " << k;
      mx += p.x / 20;
      my += p.y / 20;
    }
    // The mean of 20 random points is not exactly the centre, so it gets some room. The two
    // centres are hundreds of pixels apart, so 1.5 still tells the groups apart clearly.
    EXPECT_NEAR(mx, centres[group][0], 1.5) << group;
    EXPECT_NEAR(my, centres[group][1], 1.5) << group;
  }
}

TEST(Particles, RegionsFillTheirShapeAndGaussianFavoursTheCentre) {
  struct Case {
    rt::RegionShape shape;
    rt::Distribution distribution;
    double min_inner_share, max_inner_share;  // share inside half the size
  };
  // The inner shape has half the width and half the height, so a quarter of the area. An even
  // spread puts about 0.25 of the particles there, while the gaussian one must put more than half.
  const Case cases[] = {
      {rt::RegionShape::ellipse, rt::Distribution::gaussian, 0.55, 1.0},
      {rt::RegionShape::ellipse, rt::Distribution::linear, 0.2, 0.3},
      {rt::RegionShape::rectangle, rt::Distribution::linear, 0.2, 0.3},
  };
  for (const auto& c : cases) {
    rt::Particles particles;
    const int system = particles.create_system(0);
    const int type = particles.create_type({});
    const int emitter = particles.create_emitter(system);
    // A wide region, 200 x 50 around (300, 100).
    particles.set_region(emitter, 200, 400, 75, 125, c.shape, c.distribution);
    rt::Random random(21);
    particles.burst(emitter, type, 4000, random);
    int inner = 0;
    for (const auto& p : particles.system(system).particles) {
      // Offsets are divided by half the region's width and height, 100 and 25, so the edge is at 1
      // in both directions and one test fits the stretched shape.
      const double u = (p.x - 300) / 100, v = (p.y - 100) / 25;
      if (c.shape == rt::RegionShape::ellipse) {
        ASSERT_LE(u * u + v * v, 1 + 1e-9);
        // Half the size means a radius of 0.5 in these units, and 0.25 is its square.
        if (u * u + v * v <= 0.25) ++inner;
      } else {
        ASSERT_LE(std::fabs(u), 1 + 1e-9);
        ASSERT_LE(std::fabs(v), 1 + 1e-9);
        if (std::fabs(u) <= 0.5 && std::fabs(v) <= 0.5) ++inner;
      }
    }
    const double share = inner / 4000.0;
    EXPECT_GE(share, c.min_inner_share) << int(c.shape) << int(c.distribution);
    EXPECT_LE(share, c.max_inner_share) << int(c.shape) << int(c.distribution);
  }
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
  // Each run builds its own particles and random source, so the seed is the one thing that can
  // differ between runs. The particles are returned as a copy, since the burst they live in ends
  // with the call.
  const auto run = [](std::uint64_t seed) {
    Burst b;
    rt::Random random(seed);
    b.at(200, 300, random);
    b.at(50, 60, random);
    for (int step = 0; step < 7; ++step)
      b.particles.advance();
    return b.all();
  };
  const auto a = run(77), again = run(77), other = run(78);
  ASSERT_EQ(a.size(), again.size());
  bool differs = false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].x, again[k].x);
    EXPECT_EQ(a[k].y, again[k].y);
    EXPECT_EQ(a[k].dir, again[k].dir);
    EXPECT_EQ(a[k].speed, again[k].speed);
    EXPECT_EQ(a[k].life, again[k].life);
    // Indexing the other run is in range because both make 40 particles with a life of 40 steps,
    // and only 7 steps pass. One different position or direction is enough to show that the seed
    // matters.
    differs = differs || a[k].x != other[k].x || a[k].dir != other[k].dir;
  }
  EXPECT_TRUE(differs);
}

TEST(Particles, DrawingLeavesTheCanvasStateAsItWas) {
  rt::SpriteBank sprites;
  rt::FontBank fonts;
  rt::Canvas canvas(sprites, fonts);
  rt::Image frame(480, 854, rt::pack_rgba(0, 0, 0, 255));
  canvas.set_target(&frame);
  canvas.set_blend(rt::Blend::normal);
  // An alpha of 0.4 makes a reset to full opacity show up. The particles are additive and fade by
  // their own alpha, so drawing has to change both settings and put them back.
  canvas.set_alpha(0.4);
  Burst b;
  rt::Random random(2);
  b.at(240, 427, random);
  for (const auto shape :
       {rt::ParticleShape::line, rt::ParticleShape::disk, rt::ParticleShape::spark}) {
    // The shape is changed on the stored type between draws, with no new burst, so each round
    // draws the same 20 particles.
    b.particles.type(b.type).shape = shape;
    b.particles.draw(b.system, canvas);
    EXPECT_EQ(canvas.blend(), rt::Blend::normal);
    EXPECT_DOUBLE_EQ(canvas.alpha(), 0.4);
  }
  // Handles that do not exist draw and make nothing.
  b.particles.draw(99, canvas);
  b.particles.burst(99, b.type, 5, random);
  b.particles.burst(b.emitter, 99, 5, random);
  EXPECT_EQ(b.particles.count(b.system), 20);
  EXPECT_EQ(b.particles.count(99), 0);
}

// One still streak of the given heading at (240, 400), drawn onto a frame of one grey level.
struct Streak {
  // The canvas is built from the two banks and the system from particles, so those members have to
  // be declared before the ones that use them.
  rt::SpriteBank sprites;
  rt::FontBank fonts;
  rt::Canvas canvas{sprites, fonts};
  rt::Image frame;
  rt::Particles particles;
  int system = particles.create_system(0);

  Streak(double heading, unsigned grey, bool additive)
      : frame(480, 854, rt::pack_rgba(grey, grey, grey, 255)) {
    rt::ParticleType t;
    t.shape = rt::ParticleShape::line;
    t.size_min = t.size_max = 1;
    t.xscale = 2;  // 32 pixels long
    t.yscale = 2;  // about 3 pixels thick
    // 16777215 is 0xFFFFFF, white at every point of the ramp, so brightness differs only through
    // the streak's own shape.
    t.colour[0] = t.colour[1] = t.colour[2] = 16777215;
    t.dir_min = t.dir_max = heading;
    t.orient_relative = true;
    t.additive = additive;
    t.life_min = t.life_max = 10;
    const int type = particles.create_type(t);
    const int emitter = particles.create_emitter(system);
    // A region of a single point puts the middle of the streak exactly on (240, 400), which lets
    // the tests probe fixed pixels.
    particles.set_region(emitter, 240, 240, 400, 400, rt::RegionShape::ellipse,
                         rt::Distribution::gaussian);
    rt::Random random(1);
    particles.burst(emitter, type, 1, random);
    canvas.set_target(&frame);
    particles.draw(system, canvas);
  }
  // Reading red alone is enough, as white drawn on grey keeps the three channels equal.
  unsigned at(int x, int y) const { return rt::red_of(frame.at(x, y)); }
};

TEST(Particles, ALineIsAStreakAlongItsHeadingBrightestInTheMiddle) {
  struct Case {
    double heading;
    int ax, ay;  // one pixel step along the streak
  };
  // Heading 90 steps by -1 in y because y grows downwards. Opposite headings light the same line,
  // but both are checked so that a turn in the wrong direction cannot pass unseen at the others.
  const Case cases[] = {{0, 1, 0}, {90, 0, -1}, {180, -1, 0}, {270, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const Streak s(c.heading, 0, true);
    // Turning the step by a quarter gives the direction across the streak: (1, 0) becomes (0, 1).
    const int px = -c.ay, py = c.ax;  // across the streak
    EXPECT_GT(s.at(240, 400), 150u);
    // Lit along its length, fading towards the tips, dark beyond them and beside it.
    EXPECT_GT(s.at(240 + 8 * c.ax, 400 + 8 * c.ay), 40u);
    EXPECT_GT(s.at(240 - 8 * c.ax, 400 - 8 * c.ay), 40u);
    EXPECT_LT(s.at(240 + 12 * c.ax, 400 + 12 * c.ay), s.at(240 + 4 * c.ax, 400 + 4 * c.ay));
    // The streak is 32 pixels long and so reaches 16 from its middle, which makes 22 clear of the
    // tip. It is about 3 thick, so 8 pixels to the side is also well outside.
    EXPECT_EQ(s.at(240 + 22 * c.ax, 400 + 22 * c.ay), 0u);
    EXPECT_EQ(s.at(240 + 8 * px, 400 + 8 * py), 0u);
  }
}

TEST(Particles, AdditiveStreaksAddToWhatIsBeneath) {
  const Streak additive(0, 100, true), normal(0, 100, false);
  // Away from the streak nothing changes.
  EXPECT_EQ(additive.at(100, 100), 100u);
  EXPECT_EQ(normal.at(100, 100), 100u);
  // Where the streak is part-transparent, adding white to grey gives more than laying white over
  // it: the grey shows through at full strength instead of being partly covered.
  for (const int dx : {6, 10}) {
    SCOPED_TRACE(dx);
    const unsigned a = additive.at(240 + dx, 400), n = normal.at(240 + dx, 400);
    // These two bounds prove that the streak is part-transparent at this pixel. With white at half
    // strength over grey 100, covering gives about 178 and adding about 228. Where the streak was
    // fully opaque, both would be 255 and the comparison below would fail.
    EXPECT_GT(n, 100u);
    EXPECT_LT(n, 255u);
    EXPECT_GT(a, n);
  }
}

}  // namespace
