#include "levels/final_total.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/scoring.hpp"
#include "field/bola.hpp"
#include "field/bomba.hpp"
#include "field/geometry.hpp"
#include "field/roca.hpp"
#include "hud/popups.hpp"

namespace brelvonda {

double points_to_land(const rt::World& world) {
  // With a level-end panel there, the counter takes pending points in whole on its next draw.
  double total = std::max(0.0, scoring::with_pending(globals(world)));
  // Popups land in the order of their alarms; those landing on one step are counted together.
  std::vector<std::pair<int, double>> landing;
  for (const puntos* p : world.all<puntos>())
    landing.emplace_back(p->alarm(0), p->puntos_);
  for (const puntos_level_completed* p : world.all<puntos_level_completed>())
    landing.emplace_back(p->alarm(0), p->puntos_);
  for (const puntos_negativos* p : world.all<puntos_negativos>())
    landing.emplace_back(p->alarm(0), p->puntos_);
  std::sort(landing.begin(), landing.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < landing.size();) {
    double arriving = 0;
    const int step = landing[i].first;
    for (; i < landing.size() && landing[i].first == step; ++i)
      arriving += landing[i].second;
    total = std::max(0.0, total + arriving);
  }
  return total;
}

// A row counts as occupied only for balls, rocks and bombs.
int bonus_row_cells_taken(const rt::World& world, double y) {
  int taken = 0;
  for (double px = grid::half_cell; px < grid::screen_width; px += grid::cell) {
    if (world.at_point<bola>(px, y) || world.at_point<roca>(px, y) ||
        world.at_point<bomba>(px, y)) {
      taken += 1;
    }
  }
  return taken;
}

int empty_rows_from(const rt::World& world, double y) {
  int rows = 0;
  for (; y > 0 && bonus_row_cells_taken(world, y) == 0; y -= grid::cell)
    ++rows;
  return rows;
}

double final_total_at_win(const rt::World& world) {
  return points_to_land(world) + empty_rows_from(world, grid::lowest_row_y) *
                                     scoring::row_bonus_points_once_lowered(globals(world));
}

}  // namespace brelvonda
