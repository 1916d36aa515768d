#include "harness.hpp"

#include "field/bola.hpp"

namespace testing_game {

int ball_at(rt::World& w, int column, int row) {
  const brelvonda::bola* b = w.at_point<brelvonda::bola>(24 + 48.0 * column, 24 + 48.0 * row);
  return b ? b->shown_frame() : -1;
}

}  // namespace testing_game
