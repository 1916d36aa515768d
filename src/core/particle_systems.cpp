#include "core/particle_systems.hpp"

#include "core/state.hpp"

namespace brelvonda {

namespace {
// The spark streak of explosions: white to red to azure, fading out in its second half.
rt::ParticleType spark_streak() {
  rt::ParticleType t;
  t.shape = rt::ParticleShape::line;
  t.size_min = t.size_max = 0.1;
  t.size_incr = 0.2;
  t.xscale = t.yscale = 2;
  t.colour[0] = 16777215;
  t.colour[1] = 255;
  t.colour[2] = 16744448;
  t.alpha[0] = 1;
  t.alpha[1] = 1;
  t.alpha[2] = 0;
  t.speed_min = 0.25;
  t.speed_max = 1;
  t.dir_min = 0;
  t.dir_max = 359;
  t.gravity = 0;
  t.gravity_dir = 270;
  t.orient = 0;
  t.orient_relative = true;
  t.additive = true;
  t.life_min = t.life_max = 40;
  return t;
}

// The sparkle of the new-piece cards: white turning cyan, speeding up slowly.
rt::ParticleType sparkle() {
  rt::ParticleType t;
  t.shape = rt::ParticleShape::line;
  t.size_min = t.size_max = 0.25;
  t.xscale = t.yscale = 1;
  t.colour[0] = 16777215;
  t.colour[1] = 16777215;
  t.colour[2] = 16776960;
  t.speed_min = t.speed_max = 1.75;
  t.speed_incr = 0.01;
  t.dir_min = 0;
  t.dir_max = 359;
  t.orient_relative = true;
  t.additive = true;
  t.life_min = 80;
  t.life_max = 100;
  return t;
}
}  // namespace

void create_particle_systems(rt::World& world) {
  Globals& g = globals(world);
  rt::Particles& p = world.particles();
  g.Sname1 = p.create_system(-900);
  g.particle1 = p.create_type(spark_streak());
  g.emitter1 = p.create_emitter(g.Sname1);
  g.Sname2 = p.create_system(10);
  g.particle2 = p.create_type(sparkle());
  g.emitter2 = p.create_emitter(g.Sname2);
}

}  // namespace brelvonda
