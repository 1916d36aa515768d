// The whole of a won level: the running score once every point still on its way has landed and
// the bonus panel has counted its rows. It is known when the level is won, and saved then as the
// level's best and the high score, so that neither depends on when the player leaves the panel.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// The running score once the pending points and every points, bonus and penalty popup in flight
// have landed: each is counted in whole on the step it lands, as the counter does while a
// level-end panel shows, and the score never goes below 0.
double points_to_land(const rt::World& world);

// The cells of the row at y that the bonus scan counts as occupied (balls, rocks and bombs).
int bonus_row_cells_taken(const rt::World& world, double y);
// The empty rows the bonus scan finds from the row at y up to the first occupied row.
int empty_rows_from(const rt::World& world, double y);

// The whole total at the win, reckoned by the level-completed panel just before the bonus panel
// comes and lowers the chain counter: the points to land and every empty row from the bottom up.
// A field that still moves after the win (a shot in flight) may change it: the bonus panel then
// reckons it again as it counts, and the higher total is kept.
double final_total_at_win(const rt::World& world);

}  // namespace brelvonda
