// The particle facility is being written; until it lands bursts make nothing.
#include "platform/particles.hpp"

namespace rt {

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
void Particles::set_region(int, double, double, double, double, RegionShape, Distribution) {}
void Particles::burst(int, int, int, Random&) {}
void Particles::advance() {}
void Particles::draw(int, Canvas&) const {}
void Particles::clear_all() {
  for (auto& s : systems_) s.particles.clear();
}
Colour particle_colour(const ParticleType& type, int, int) { return type.colour[0]; }
double particle_alpha(const ParticleType& type, int, int) { return type.alpha[0]; }

}  // namespace rt
