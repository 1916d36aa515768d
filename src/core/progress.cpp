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
  return std::clamp(std::floor(v), 1.0, last_level);
}
double points(double v) {
  return std::clamp(std::floor(v), 0.0, highest_score);
}
double flag(double v) {
  return v == 0 ? 0 : 1;
}
// The push timer's speeds: x1, x2, x4, or 0 for off; anything else is x1.
double speed(double v) {
  return v == 0 || v == 2 || v == 4 ? v : 1;
}
double percent(double v) {
  return std::isnan(v) ? 100 : std::clamp(std::floor(v), 0.0, 100.0);
}

bool starts_with(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

rt::IniWrite kept(const std::string& key, double value) {
  using Merge = rt::IniWrite::Merge;
  return {section, key, value, never_lowered(key) ? Merge::keep_higher : Merge::set};
}
}  // namespace

bool never_lowered(const std::string& key) {
  return key == "nivel_arcade" || key == "nivel_relax" || key == "hscore" ||
         starts_with(key, "best_arcade_") || starts_with(key, "best_relax_") ||
         starts_with(key, "assisted_best_");
}

// The file is read at once (the game starts from it); the count of starts is saved like any
// other save, as one more than the file holds then, so that no start of another copy is lost.
void load_progress(rt::World& world) {
  Globals& g = globals(world);
  auto file = world.open_ini(g.kuki);
  g.veces_jugado = whole_at_least(file->read(section, "vc", 0), 0) + 1;
  g.total_niveles = last_level;
  g.nivel_arcade = level(file->read(section, "nivel_arcade", 1));
  g.nivel_relax = level(file->read(section, "nivel_relax", 1));
  g.musica = flag(file->read(section, "musica", 1));
  g.hscore = points(file->read(section, "hscore", 0));
  g.score = points(file->read(section, "score", 0));
  g.helped1 = flag(file->read(section, "helped1", 0));
  for (int n = 1; n <= 50; ++n) {
    g.best_arcade[std::size_t(n)] =
        points(file->read(section, "best_arcade_" + std::to_string(n), 0));
    g.best_relax[std::size_t(n)] =
        points(file->read(section, "best_relax_" + std::to_string(n), 0));
    g.assisted_best_arcade[std::size_t(n)] =
        points(file->read(section, "assisted_best_arcade_" + std::to_string(n), 0));
    g.assisted_best_relax[std::size_t(n)] =
        points(file->read(section, "assisted_best_relax_" + std::to_string(n), 0));
  }
  g.music_volume = percent(file->read(section, "music_volume", 100));
  g.effects_volume = percent(file->read(section, "effects_volume", 100));
  g.reduced_flashes = flag(file->read(section, "reduced_flashes", 0));
  g.game_speed = speed(g.options.game_speed.value_or(file->read(section, "game_speed", 1)));
  file->close();
  world.save_ini(g.kuki, {{section, "vc", g.veces_jugado, rt::IniWrite::Merge::count}});
  // Another tab's save: what it won shows here too, and this copy's next save cannot lower it.
  world.storage().changed = [&world](const std::string& name, const std::string& text) {
    if (name == globals(world).kuki) take_higher_progress(world, text);
  };
}

void take_higher_progress(rt::World& world, const std::string& text) {
  Globals& g = globals(world);
  const rt::IniFile file(text);
  g.nivel_arcade = std::max(g.nivel_arcade, level(file.read(section, "nivel_arcade", 1)));
  g.nivel_relax = std::max(g.nivel_relax, level(file.read(section, "nivel_relax", 1)));
  g.hscore = std::max(g.hscore, points(file.read(section, "hscore", 0)));
  const auto higher = [&](double& kept_here, const std::string& key) {
    kept_here = std::max(kept_here, points(file.read(section, key, 0)));
  };
  for (int n = 1; n <= 50; ++n) {
    const std::size_t k = std::size_t(n);
    const std::string number = std::to_string(n);
    higher(g.best_arcade[k], "best_arcade_" + number);
    higher(g.best_relax[k], "best_relax_" + number);
    higher(g.assisted_best_arcade[k], "assisted_best_arcade_" + number);
    higher(g.assisted_best_relax[k], "assisted_best_relax_" + number);
  }
}

void save_musica(rt::World& world) {
  world.save_ini(globals(world).kuki, {kept("musica", globals(world).musica)});
}

void save_settings(rt::World& world) {
  Globals& g = globals(world);
  world.save_ini(g.kuki,
                 {kept("music_volume", g.music_volume), kept("effects_volume", g.effects_volume),
                  kept("reduced_flashes", g.reduced_flashes), kept("game_speed", g.game_speed)});
}

void save_helped1(rt::World& world) {
  world.save_ini(globals(world).kuki, {kept("helped1", 1)});
}

void save_levels(rt::World& world, double score, double hscore, bool game_completed,
                 std::optional<rt::IniWrite> best) {
  Globals& g = globals(world);
  std::vector<rt::IniWrite> writes = {kept("nivel_arcade", g.nivel_arcade),
                                      kept("nivel_relax", g.nivel_relax), kept("score", score),
                                      kept("hscore", hscore)};
  // Completing the game starts its mode again from level 1: the one level that goes down.
  if (game_completed && g.is_arcade()) writes[0].merge = rt::IniWrite::Merge::set;
  if (game_completed && g.is_relax()) writes[1].merge = rt::IniWrite::Merge::set;
  if (best) writes.insert(writes.begin(), std::move(*best));
  world.save_ini(g.kuki, std::move(writes));
  world.storage().worth_keeping();
}

void save_hscore(rt::World& world, double hscore) {
  world.save_ini(globals(world).kuki, {kept("hscore", hscore)});
}

std::string best_key(const Globals& g, int n, bool with_assist) {
  return std::string(with_assist ? "assisted_" : "") +
         (g.is_relax() ? "best_relax_" : "best_arcade_") + std::to_string(n);
}

// A level won with an assist raises only the assisted best.
std::optional<rt::IniWrite> take_best(rt::World& world, double level, double total) {
  Globals& g = globals(world);
  double* best = g.best_of(level, g.assisted);
  if (!best || total <= *best) return std::nullopt;
  *best = total;
  return kept(best_key(g, static_cast<int>(level), g.assisted), total);
}

bool keep_best(rt::World& world, double level, double total) {
  std::optional<rt::IniWrite> write = take_best(world, level, total);
  if (!write) return false;
  world.save_ini(globals(world).kuki, {std::move(*write)});
  return true;
}

}  // namespace brelvonda
