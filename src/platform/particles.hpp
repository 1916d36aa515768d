// The particle facility: systems drawn at a depth, particle types, emitters and bursts.
// Particles advance once per step (the world calls advance at the end of every step), so one
// born in step s with life L is drawn in steps s .. s+L-1. Directions are degrees
// counter-clockwise with y down: a speed along dir moves by (cos dir, -sin dir).
#pragma once

#include <vector>

#include "platform/canvas.hpp"
#include "platform/random.hpp"
#include "platform/types.hpp"

namespace rt {

// Shapes are 16 pixels across at size 1 and scale 1: the line is a streak that long along the
// particle's orientation, about 1.5 pixels thick times yscale; the disk a soft dot; the spark
// two crossed streaks.
enum class ParticleShape { line, disk, spark };
enum class RegionShape { rectangle, ellipse };
enum class Distribution { linear, gaussian };

struct ParticleType {
  ParticleShape shape = ParticleShape::line;
  double size_min = 1, size_max = 1, size_incr = 0;
  double xscale = 1, yscale = 1;
  Colour colour[3] = {c_white, c_white, c_white};  // birth, half-life, death
  double alpha[3] = {1, 1, 1};
  double speed_min = 0, speed_max = 0, speed_incr = 0;
  double dir_min = 0, dir_max = 0;  // degrees counter-clockwise
  double gravity = 0, gravity_dir = 270;
  double orient = 0;
  bool orient_relative = false;
  bool additive = false;
  int life_min = 100, life_max = 100;
};

struct Emitter {
  double left = 0, right = 0, top = 0, bottom = 0;
  RegionShape shape = RegionShape::rectangle;
  Distribution distribution = Distribution::linear;
};

struct Particle {
  double x = 0, y = 0;
  double hspeed = 0, vspeed = 0;  // current motion, gravity included
  double speed = 0;               // the type's own speed along dir
  double dir = 0;
  double size = 1;
  int age = 0;
  int life = 1;
  int type = 0;
};

class ParticleSystem {
 public:
  int depth = 0;
  std::vector<Particle> particles;
};

// Handles are small integers, as the game keeps them in its state record.
class Particles {
 public:
  int create_system(int depth);
  int create_type(const ParticleType& type);
  int create_emitter(int system);
  ParticleSystem& system(int id) { return systems_[std::size_t(id)]; }
  const ParticleSystem& system(int id) const { return systems_[std::size_t(id)]; }
  ParticleType& type(int id) { return types_[std::size_t(id)]; }
  Emitter& emitter(int id) { return emitters_[std::size_t(id)].region; }
  int system_count() const { return int(systems_.size()); }

  void set_region(int emitter, double left, double right, double top, double bottom,
                  RegionShape shape, Distribution distribution);
  // Make count particles of type at once, placed in the emitter's region: a rectangle, or the
  // ellipse that fills it; a gaussian distribution puts more of them near the centre. Every
  // random choice comes from random, so a seed replays the same particles.
  void burst(int emitter, int type, int count, Random& random);
  // One step of life for every particle of every system: age, removal, motion, growth.
  void advance();
  // Every particle of the system as its shape, in its type's blending; the canvas's blend mode
  // and alpha are as before afterwards.
  void draw(int system, Canvas& canvas) const;
  int count(int system) const {
    if (system < 0 || system >= int(systems_.size())) return 0;
    return int(systems_[std::size_t(system)].particles.size());
  }
  void clear_all();

 private:
  struct EmitterSlot {
    int system = 0;
    Emitter region;
  };
  std::vector<ParticleSystem> systems_;
  std::vector<ParticleType> types_;
  std::vector<EmitterSlot> emitters_;
};

// Colour and alpha of a particle of this type at this age, following the three-point ramps: the
// first value at birth, the second at half its life, the third at age == life.
Colour particle_colour(const ParticleType& type, int age, int life);
double particle_alpha(const ParticleType& type, int age, int life);

}  // namespace rt
