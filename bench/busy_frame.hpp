// The busy frame: the backdrop, a full field of balls (some turned or scaled), rain, additive
// particle streaks and a half-faded screen flash, drawn by the runtime alone into the 480x854
// framebuffer as the world starts a frame (render_bench, and the ratios ./test holds).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/particles.hpp"
#include "platform/random.hpp"

namespace busy {

// A fixed-seed generator, so every run draws the same frame.
struct Lcg {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  double next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) / double(1ull << 53);
  }
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

inline rt::Pixel premul(double r, double g, double b, double a) {
  const auto byte = [](double v) { return unsigned(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
  return rt::pack_rgba(byte(r * a), byte(g * a), byte(b * a), byte(a));
}

inline rt::Sprite backdrop() {
  rt::Sprite s = rt::centred_sprite("spr_backdrop", 480, 854, 1);
  s.xorigin = s.yorigin = 0;
  for (int y = 0; y < 854; ++y) {
    for (int x = 0; x < 480; ++x) {
      s.frames[0].at(x, y) = premul(0.1 + 0.3 * y / 854, 0.2, 0.4 + 0.2 * x / 480, 1);
    }
  }
  return s;
}

// A shaded ball with a soft rim.
inline rt::Sprite ball() {
  rt::Sprite s = rt::centred_sprite("spr_ball", 48, 48, 1);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const double d = std::hypot(x + 0.5 - 24, y + 0.5 - 24);
      const double a = std::clamp(22 - d, 0.0, 1.0);
      const double light = 1 - std::hypot(x - 16, y - 16) / 48;
      s.frames[0].at(x, y) = premul(0.9 * light, 0.3 * light, 0.2 + 0.5 * light, a);
    }
  }
  return s;
}

inline rt::Sprite drop() {
  rt::Sprite s = rt::centred_sprite("spr_drop", 4, 24, 1);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 4; ++x) {
      const double a = (x == 0 || x == 3 ? 0.3 : 0.7) * (y + 1) / 24.0;
      s.frames[0].at(x, y) = premul(0.8, 0.9, 1, a);
    }
  }
  return s;
}

inline rt::Sprite flash() {
  rt::Sprite s = rt::centred_sprite("spr_flash", 480, 854, 1);
  s.xorigin = s.yorigin = 0;
  std::fill(s.frames[0].pixels.begin(), s.frames[0].pixels.end(), premul(1, 1, 1, 1));
  return s;
}

// The game's own flash: white, strongest in the middle of the screen, so that its texels
// change along every row (the bench's flash above is of one colour).
inline rt::Sprite gradient_flash() {
  rt::Sprite s = rt::centred_sprite("spr_flash_gradient", 480, 854, 1);
  s.xorigin = s.yorigin = 0;
  for (int y = 0; y < 854; ++y) {
    for (int x = 0; x < 480; ++x) {
      const double dx = (x - 240) / 300.0, dy = (y - 427) / 480.0;
      s.frames[0].at(x, y) = premul(1, 1, 1, 0.45 + 0.55 / (1 + 2.5 * (dx * dx + dy * dy)));
    }
  }
  return s;
}

struct Ball {
  double x, y, scale, angle;
};
struct Drop {
  double x, y;
};
struct Streak {
  double x1, y1, x2, y2, width;
  rt::Colour colour;
};

struct Frame {
  rt::SpriteBank sprites;
  rt::FontBank fonts;
  rt::Canvas canvas{sprites, fonts};
  rt::Image target{480, 854};
  rt::SpriteId backdrop_id, ball_id, drop_id, flash_id, gradient_id;
  std::vector<Ball> balls;
  std::vector<Drop> drops;
  std::vector<Streak> streaks;
  rt::Particles facility;
  int system = -1;

  Frame() {
    backdrop_id = sprites.add(backdrop());
    ball_id = sprites.add(ball());
    drop_id = sprites.add(drop());
    flash_id = sprites.add(flash());
    gradient_id = sprites.add(gradient_flash());
    canvas.set_target(&target);
    Lcg rng;
    // Ten columns of eighteen balls on the 48-pixel grid; every eighteenth one turned or scaled.
    for (int k = 0; k < 180; ++k) {
      Ball b{24.0 + 48 * (k % 10), 24.0 + 48 * (k / 10), 1, 0};
      if (k % 18 == 5) {
        b.angle = rng.range(10, 80);
        b.scale = rng.range(0.8, 1.3);
      }
      balls.push_back(b);
    }
    for (int k = 0; k < 130; ++k)
      drops.push_back({std::floor(rng.range(0, 480)), std::floor(rng.range(-24, 854))});
    for (int k = 0; k < 300; ++k) {
      const double x = rng.range(0, 480), y = rng.range(0, 854), a = rng.range(0, 6.2832);
      const double len = rng.range(4, 14);
      streaks.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), double(1 + k % 3),
                         rt::Colour(0x3080FF + (k % 7) * 0x100000)});
    }
  }

  // As the world starts a frame: the clear is left out under an opaque backdrop of the frame's
  // size, which covers every pixel.
  void draw_backdrop() {
    if (!canvas.background_hides_target(backdrop_id)) canvas.clear(rt::c_black);
    canvas.background(backdrop_id);
  }
  void draw_balls() {
    canvas.set_blend(rt::Blend::normal);
    for (const Ball& b : balls)
      canvas.sprite(ball_id, 0, b.x, b.y, b.scale, b.scale, b.angle);
  }
  void draw_rain() {
    canvas.set_blend(rt::Blend::normal);
    for (const Drop& d : drops) {
      canvas.sprite(drop_id, 0, d.x, d.y, 1, 1, 0, rt::c_white, 0.6);
    }
  }
  void draw_particles() {
    canvas.set_blend(rt::Blend::additive);
    canvas.set_alpha(0.8);
    for (const Streak& s : streaks) {
      canvas.set_colour(s.colour);
      canvas.line(s.x1, s.y1, s.x2, s.y2, s.width);
    }
    canvas.set_alpha(1);
  }
  void draw_flash() {
    canvas.set_blend(rt::Blend::normal);
    canvas.sprite(flash_id, 0, 0, 0, 1, 1, 0, rt::c_white, 0.5);
  }
  // Not part of the busy frame either: the game's flash in the bench's one's place.
  void draw_gradient_flash() {
    canvas.set_blend(rt::Blend::normal);
    canvas.sprite(gradient_id, 0, 0, 0, 1, 1, 0, rt::c_white, 0.5);
  }
  // As many particles as the particle facility draws them: soft streaks (a thin diamond
  // each) and dots (a fan each). Not part of the busy frame, whose particles are lines.
  void make_particle_system() {
    rt::Random random(7);
    system = facility.create_system(0);
    const int emitter = facility.create_emitter(system);
    facility.set_region(emitter, 0, 480, 0, 854, rt::RegionShape::rectangle,
                        rt::Distribution::linear);
    rt::ParticleType streak;
    streak.shape = rt::ParticleShape::line;
    streak.size_min = 0.4;
    streak.size_max = 0.9;
    streak.additive = true;
    streak.dir_max = 360;
    streak.orient_relative = true;
    streak.speed_min = streak.speed_max = 2;
    streak.colour[0] = streak.colour[1] = streak.colour[2] = 0x3080FF;
    rt::ParticleType dot = streak;
    dot.shape = rt::ParticleShape::disk;
    facility.burst(emitter, facility.create_type(streak), 200, random);
    facility.burst(emitter, facility.create_type(dot), 100, random);
  }
  void draw_particle_system() { facility.draw(system, canvas); }

  void draw() {
    draw_backdrop();
    draw_balls();
    draw_rain();
    draw_particles();
    draw_flash();
  }
};

}  // namespace busy
