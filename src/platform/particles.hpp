// The particle facility: systems drawn at a depth, particle types, emitters and bursts.
// Particles advance once per step; the world draws each system at its depth.
#pragma once

#include <vector>

#include "platform/canvas.hpp"
#include "platform/random.hpp"
#include "platform/types.hpp"

namespace rt {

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
  // Make count particles of type at once, placed in the emitter's region.
  void burst(int emitter, int type, int count, Random& random);
  // One step of life for every particle of every system.
  void advance();
  void draw(int system, Canvas& canvas) const;
  int count(int system) const { return int(systems_[std::size_t(system)].particles.size()); }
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

// Colour and alpha of a particle of this type at this age, following the three-point ramps.
Colour particle_colour(const ParticleType& type, int age, int life);
double particle_alpha(const ParticleType& type, int age, int life);

}  // namespace rt
