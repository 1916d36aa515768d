#include "hud/danger.hpp"

#include <cmath>

#include "core/state.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"

namespace brelvonda {

namespace {
// A piece whose lower edge is this close to the red line is two pushes from failing the level.
constexpr double warning_gap = 2 * grid::cell;
constexpr double pi = 3.14159265358979323846;

bool is_level_room(const std::string& room) {
  return room.rfind("room_nivel_", 0) == 0;
}
}  // namespace

bool DangerWarning::piece_near_the_line(const rt::World& world) {
  // Only the lowest piece of a column can be this low, and the field's cell index finds the
  // pieces of the band between the warning and the bottom line without a look at those higher
  // up: a piece that reaches the bottom line fails the level, so none lies far below it while
  // the level plays, and every piece stands in one of the ten columns. A piece's box holds its
  // centre, so a piece low enough is in the band.
  constexpr double warning_y = grid::bottom_line_y - warning_gap;
  const rt::Box band{0, warning_y - grid::cell, grid::screen_width,
                     grid::bottom_line_y + grid::cell};
  world.overlapping(rt::kind_id<objetos>(), band, found_);
  for (const rt::Instance* piece : found_) {
    if (piece->y + grid::half_cell >= warning_y) return true;
  }
  return false;
}

void DangerWarning::step(rt::World& world) {
  const bool playing =
      is_level_room(world.room_name()) && globals(world).phase == LevelPhase::playing;
  // Nothing of the field came, went or moved since the last look: the answer stands.
  const rt::World::Placements now = world.placements(rt::kind_id<objetos>());
  if (!looked_ || !(now == placements_) || playing != was_playing_) {
    in_danger_ = playing && piece_near_the_line(world);
    placements_ = now;
    was_playing_ = playing;
    looked_ = true;
  }
  const bool danger = in_danger_;
  if (danger && !active_) since_ = world.now();
  active_ = danger;
  if (!active_) return;
  if ((world.now() - since_) % cue_every == 0 && globals(world).musica == 1) {
    world.audio().play("snd_peligro");
  }
}

void DangerWarning::draw(rt::World& world) const {
  rt::Canvas& c = world.canvas();
  if (!active_ || !c.active()) return;
  // A pulse a second, or a steady glow with fewer flashes.
  const double t = double(world.now() - since_) / 60;
  const double strength =
      world.reduced_flashes() ? 0.5 : 0.3 + 0.7 * (0.5 - 0.5 * std::cos(2 * pi * t));
  const double w = world.room_width(), y = grid::bottom_line_y + 2;
  c.set_blend(rt::Blend::additive);
  for (int k = 0; k < 4; ++k) {
    const double half = 3 + 4 * k;
    c.rectangle(0, y - half, w, y + half, 0x1010FF, strength * 0.35);
  }
  c.set_blend(rt::Blend::normal);
}

}  // namespace brelvonda
