/*
 * Starts short visual effects at a caller's request. The flash is an object that removes itself,
 * while the bursts are particles sent from emitters held in the globals.
 */
#include "fx/effects.hpp"

#include "core/state.hpp"
#include "fx/fondo_explosion.hpp"

namespace brelvonda {

void screen_flash(rt::World& world) {
  world.create<fondo_explosion>(0, 0);
}

void particle_burst(rt::World& world, double x, double y) {
  Globals& g = globals(world);
  rt::Particles& p = world.particles();
  // The emitter is shared, so its region must be moved to the new spot before the burst.
  p.set_region(g.emitter1, x - 4, x + 4, y - 4, y + 4, rt::RegionShape::ellipse,
               rt::Distribution::gaussian);
  p.burst(g.emitter1, g.particle1, 20, world.random());
}

void sparkle_stream(rt::World& world, double x, double y) {
  Globals& g = globals(world);
  rt::Particles& p = world.particles();
  p.set_region(g.emitter2, x, x, y, y, rt::RegionShape::ellipse, rt::Distribution::gaussian);
  p.burst(g.emitter2, g.particle2, 3, world.random());
}

}  // namespace brelvonda
