#include "bot/hint.hpp"

#include "bot/board.hpp"
#include "bot/planner.hpp"
#include "core/state.hpp"

namespace bot {

bool hint_for(const rt::World& world, int& collect, int& shoot) {
  using namespace brelvonda;
  const Globals& g = globals(world);
  const Board b = read_board(world);
  const int multiplier = int(g.multiplier);
  const int held = held_shot(world);
  collect = shoot = -1;
  if (g.turn_is(Turn::collect) && held < 0) {
    const Move m = best_collect(b, multiplier);
    collect = m.from;
    shoot = m.to;
    return m.from >= 0;
  }
  if (!g.turn_is(Turn::shoot) || held < 0) return false;
  // The beam's timing is the player's to judge: the hint names the best column for the shot.
  const bool none[columns] = {};
  shoot = best_shot(b, held, multiplier, none).to;
  return shoot >= 0;
}

}  // namespace bot
