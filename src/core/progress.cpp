#include "core/progress.hpp"

#include <algorithm>
#include <cmath>

#include "core/state.hpp"

namespace brelvonda {

namespace {
const char* const section = "data";

// A file edited by hand must not break the game: each key is brought back into the range the
// game itself writes (docs/saved-progress.md).
double whole_at_least(double v, double low) {
  return std::max(low, std::floor(v));
}
double level(double v) {
  return std::clamp(std::floor(v), 1.0, 50.0);
}
double flag(double v) {
  return v == 0 ? 0 : 1;
}
double percent(double v) {
  return std::isnan(v) ? 100 : std::clamp(std::floor(v), 0.0, 100.0);
}
}  // namespace

void load_progress(rt::World& world) {
  Globals& g = globals(world);
  auto file = world.open_ini(g.kuki);
  g.veces_jugado = whole_at_least(file->read(section, "vc", 0), 0) + 1;
  file->write(section, "vc", g.veces_jugado);
  g.total_niveles = 50;
  g.nivel_arcade = level(file->read(section, "nivel_arcade", 1));
  g.nivel_relax = level(file->read(section, "nivel_relax", 1));
  g.musica = flag(file->read(section, "musica", 1));
  g.hscore = whole_at_least(file->read(section, "hscore", 0), 0);
  g.score = whole_at_least(file->read(section, "score", 0), 0);
  g.helped1 = flag(file->read(section, "helped1", 0));
  for (int n = 1; n <= 50; ++n) {
    g.best_arcade[std::size_t(n)] =
        whole_at_least(file->read(section, "best_arcade_" + std::to_string(n), 0), 0);
    g.best_relax[std::size_t(n)] =
        whole_at_least(file->read(section, "best_relax_" + std::to_string(n), 0), 0);
  }
  g.music_volume = percent(file->read(section, "music_volume", 100));
  g.effects_volume = percent(file->read(section, "effects_volume", 100));
  g.reduced_flashes = flag(file->read(section, "reduced_flashes", 0));
  file->close();
}

void save_settings(rt::World& world) {
  Globals& g = globals(world);
  auto file = world.open_ini(g.kuki);
  file->write(section, "music_volume", g.music_volume);
  file->write(section, "effects_volume", g.effects_volume);
  file->write(section, "reduced_flashes", g.reduced_flashes);
  file->close();
}

void save_musica(rt::World& world) {
  Globals& g = globals(world);
  auto file = world.open_ini(g.kuki);
  file->write(section, "musica", g.musica);
  file->close();
}

void save_helped1(rt::World& world) {
  Globals& g = globals(world);
  auto file = world.open_ini(g.kuki);
  file->write(section, "helped1", 1);
  file->close();
}

void save_levels(rt::World& world, double score, double hscore) {
  Globals& g = globals(world);
  auto file = world.open_ini(g.kuki);
  file->write(section, "nivel_arcade", g.nivel_arcade);
  file->write(section, "nivel_relax", g.nivel_relax);
  file->write(section, "score", score);
  file->write(section, "hscore", hscore);
  file->close();
}

void save_hscore(rt::World& world, double hscore) {
  Globals& g = globals(world);
  auto file = world.open_ini(g.kuki);
  file->write(section, "hscore", hscore);
  file->close();
}

}  // namespace brelvonda

namespace brelvonda {

std::string best_key(const Globals& g, int n) {
  return (g.is_relax() ? "best_relax_" : "best_arcade_") + std::to_string(n);
}

bool keep_best(rt::World& world, double level, double total) {
  Globals& g = globals(world);
  double* best = g.best_of(level);
  if (!best || total <= *best) return false;
  *best = total;
  auto file = world.open_ini(g.kuki);
  file->write(section, best_key(g, static_cast<int>(level)), total);
  file->close();
  return true;
}

}  // namespace brelvonda
