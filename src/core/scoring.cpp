#include "core/scoring.hpp"

namespace brelvonda::scoring {

bool roll_in(Globals& g, bool level_completed) {
  if (g.nuevos_puntos > 0) {
    const double add = level_completed ? g.nuevos_puntos : roll_in_rate;
    g.score += add;
    g.nuevos_puntos -= add;
    return true;
  }
  if (g.nuevos_puntos < 0) {
    // Pending points always drain in full; what would take the score below 0 is lost.
    const double take = level_completed ? g.nuevos_puntos : -roll_in_rate;
    g.score += take;
    if (g.score < 0) g.score = 0;
    g.nuevos_puntos -= take;
    return true;
  }
  return false;
}

}  // namespace brelvonda::scoring
