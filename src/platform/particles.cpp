// The particle facility: bursts placed in an emitter's region, one step of life per step, and
// each particle drawn as its shape through the canvas.
#include "platform/particles.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degrees = pi / 180;

// A value in [-1, 1] that is more often near 0: the sum of three uniform draws, bounded so that
// it always stays inside the region.
double centred(Random& random) {
  return (random.real(0, 1) + random.real(0, 1) + random.real(0, 1) - 1.5) / 1.5;
}

// A point of the unit square [-1, 1]^2 (or of the unit disk for an ellipse).
void region_offset(RegionShape shape, Distribution distribution, Random& random, double& u,
                   double& v) {
  const auto draw = [&](double& a) {
    a = distribution == Distribution::gaussian ? centred(random) : random.real(-1, 1);
  };
  draw(u);
  draw(v);
  if (shape != RegionShape::ellipse) return;
  // Redraw the few points that fall outside the disk; if that keeps failing, pull the last one
  // onto the rim.
  for (int tries = 0; tries < 16 && u * u + v * v > 1; ++tries) {
    draw(u);
    draw(v);
  }
  const double r2 = u * u + v * v;
  if (r2 > 1) {
    const double r = std::sqrt(r2);
    u /= r;
    v /= r;
  }
}

double ramp(const double (&values)[3], int age, int life) {
  const double t = life > 0 ? std::clamp(double(age) / life, 0.0, 1.0) : 1.0;
  return t < 0.5 ? values[0] + (values[1] - values[0]) * (t * 2)
                 : values[1] + (values[2] - values[1]) * (t * 2 - 1);
}

unsigned channel(Colour c, int shift) {
  return (c >> shift) & 0xFF;
}

// The line shape: a streak along angle, its middle the brightest, fading to nothing at both
// tips: a thin diamond, as many hundreds of these are drawn in a busy frame.
void draw_streak(Canvas& canvas, double x, double y, double angle, double length, double thickness,
                 Colour c, double a) {
  canvas.streak(x, y, std::cos(angle * degrees), -std::sin(angle * degrees), length, thickness, c,
                a);
}

// The disk shape: a soft round dot, solid at its centre and fading to its rim.
void draw_disk(Canvas& canvas, double x, double y, double radius, Colour c, double a) {
  constexpr int rim = 12;
  FanVertex fan[rim + 2];
  fan[0] = {x, y, c, a};
  for (int k = 0; k <= rim; ++k) {
    const double t = 2 * pi * k / rim;
    fan[k + 1] = {x + radius * std::cos(t), y - radius * std::sin(t), c, 0};
  }
  canvas.triangle_fan(fan, rim + 2);
}

// The way a particle is heading: its motion, or its direction while it stands still.
double heading(const Particle& p) {
  if (std::fabs(p.hspeed) < epsilon && std::fabs(p.vspeed) < epsilon) return p.dir;
  return std::atan2(-p.vspeed, p.hspeed) / degrees;
}

}  // namespace

int Particles::create_system(int depth) {
  systems_.push_back({});
  systems_.back().depth = depth;
  return int(systems_.size()) - 1;
}

int Particles::create_type(const ParticleType& type) {
  types_.push_back(type);
  return int(types_.size()) - 1;
}

int Particles::create_emitter(int system) {
  emitters_.push_back({system, {}});
  return int(emitters_.size()) - 1;
}

void Particles::set_region(int emitter, double left, double right, double top, double bottom,
                           RegionShape shape, Distribution distribution) {
  if (emitter < 0 || emitter >= int(emitters_.size())) return;
  emitters_[std::size_t(emitter)].region = {left, right, top, bottom, shape, distribution};
}

void Particles::burst(int emitter, int type, int count, Random& random) {
  if (emitter < 0 || emitter >= int(emitters_.size())) return;
  if (type < 0 || type >= int(types_.size())) return;
  const EmitterSlot& slot = emitters_[std::size_t(emitter)];
  if (slot.system < 0 || slot.system >= int(systems_.size())) return;
  const ParticleType& t = types_[std::size_t(type)];
  const Emitter& r = slot.region;
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const double hw = (r.right - r.left) / 2, hh = (r.bottom - r.top) / 2;
  auto& particles = systems_[std::size_t(slot.system)].particles;
  for (int n = 0; n < count; ++n) {
    Particle p;
    double u = 0, v = 0;
    region_offset(r.shape, r.distribution, random, u, v);
    p.x = cx + u * hw;
    p.y = cy + v * hh;
    p.life = std::max(1, random.integer(t.life_min, t.life_max));
    p.size = random.real(t.size_min, t.size_max);
    p.speed = random.real(t.speed_min, t.speed_max);
    p.dir = random.real(t.dir_min, t.dir_max);
    p.hspeed = p.speed * std::cos(p.dir * degrees);
    p.vspeed = -p.speed * std::sin(p.dir * degrees);
    p.type = type;
    particles.push_back(p);
  }
}

void Particles::advance() {
  for (auto& system : systems_) {
    auto& particles = system.particles;
    // One pass: age every particle, drop the ones whose life is over, move the rest.
    std::size_t kept = 0;
    for (auto& p : particles) {
      if (++p.age >= p.life) continue;
      const ParticleType& t = types_[std::size_t(p.type)];
      p.x += p.hspeed;
      p.y += p.vspeed;
      p.size += t.size_incr;
      // The motion is the type's own speed along dir plus what gravity has added so far.
      p.speed += t.speed_incr;
      p.hspeed +=
          t.speed_incr * std::cos(p.dir * degrees) + t.gravity * std::cos(t.gravity_dir * degrees);
      p.vspeed -=
          t.speed_incr * std::sin(p.dir * degrees) + t.gravity * std::sin(t.gravity_dir * degrees);
      particles[kept++] = p;
    }
    particles.resize(kept);
  }
}

void Particles::draw(int system, Canvas& canvas) const {
  if (system < 0 || system >= int(systems_.size()) || !canvas.active()) return;
  const Blend blend = canvas.blend();
  const double alpha = canvas.alpha();
  // Natural size of the shapes, in pixels, at size 1 and scale 1.
  constexpr double natural = 16, line_thickness = 1.5;
  for (const auto& p : systems_[std::size_t(system)].particles) {
    const ParticleType& t = types_[std::size_t(p.type)];
    const double a = particle_alpha(t, p.age, p.life);
    if (a <= 0 || p.size <= 0) continue;
    const Colour c = particle_colour(t, p.age, p.life);
    canvas.set_blend(t.additive ? Blend::additive : Blend::normal);
    const double angle = t.orient + (t.orient_relative ? heading(p) : 0);
    const double length = natural * p.size * t.xscale;
    switch (t.shape) {
      case ParticleShape::line:
        draw_streak(canvas, p.x, p.y, angle, length, line_thickness * t.yscale, c, a);
        break;
      case ParticleShape::disk:
        draw_disk(canvas, p.x, p.y, length / 2, c, a);
        break;
      case ParticleShape::spark:
        draw_streak(canvas, p.x, p.y, angle, length, line_thickness * t.yscale, c, a);
        draw_streak(canvas, p.x, p.y, angle + 90, length, line_thickness * t.yscale, c, a);
        break;
    }
  }
  canvas.set_blend(blend);
  canvas.set_alpha(alpha);
}

void Particles::clear_all() {
  for (auto& s : systems_)
    s.particles.clear();
}

Colour particle_colour(const ParticleType& type, int age, int life) {
  Colour out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double values[3] = {double(channel(type.colour[0], shift)),
                              double(channel(type.colour[1], shift)),
                              double(channel(type.colour[2], shift))};
    const auto c = Colour(std::lround(std::clamp(ramp(values, age, life), 0.0, 255.0)));
    out |= c << shift;
  }
  return out;
}

double particle_alpha(const ParticleType& type, int age, int life) {
  return std::clamp(ramp(type.alpha, age, life), 0.0, 1.0);
}

}  // namespace rt
