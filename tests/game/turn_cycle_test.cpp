// The turn cycle: collect, shoot, attach; refused collects and refused taps.
#include "field/agujero_de_gusano.hpp"
#include "field/bola_cayendo.hpp"
#include "field/bomba.hpp"
#include "field/bomba_vertical.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "field/hipervelocidad.hpp"
#include "field/limite_arriba.hpp"
#include "field/limite_bajo.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/player.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tactil.hpp"
#include "field/tiempo.hpp"
#include "harness.hpp"

namespace {

using namespace testing_game;
using brelvonda::disparo;

const char* const field =
    "colours fixed\n"
    "o=0 o=1 o=2 . o=4 . . . . .\n"
    "o=1 .   R   . .   . . . . .\n";

TEST(TurnCycle, CollectThenShootAttachesOnTopRowOrBelowTheLowestPiece) {
  Harness h("room_nivel_1", field);
  h.tap_column(0);
  // The lowest ball became the shot in the launcher; the one above it stays.
  ASSERT_EQ(h.count<disparo>(), 1);
  const disparo* shot = h.world->first<disparo>();
  EXPECT_EQ(shot->image_index, 1);
  EXPECT_EQ(shot->vspeed, 0);
  EXPECT_EQ(shot->x, 24);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);
  EXPECT_FALSE(h.g().pulsado);
  EXPECT_EQ(ball_at(*h.world, 0, 1), -1);
  EXPECT_EQ(ball_at(*h.world, 0, 0), 0);
  EXPECT_EQ(h.count<brelvonda::estela_arriba>(), 0);

  // An empty column: the shot goes to the top row.
  h.tap_column(5);
  EXPECT_EQ(h.count<disparo>(), 0);
  EXPECT_EQ(ball_at(*h.world, 5, 0), 1);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);
  EXPECT_FALSE(h.g().pulsado);

  // Below the lowest piece of a column.
  h.tap_column(4);
  h.tap_column(1);
  EXPECT_EQ(ball_at(*h.world, 1, 1), 4);
}

TEST(TurnCycle, RefusedCollectsUnlockInputAndKeepTheTurn) {
  struct Case {
    int column;
    const char* why;
  };
  for (const Case c : {Case{2, "a rock is lowest"}, Case{3, "the column is empty"}}) {
    Harness h("room_nivel_1", field);
    const std::string before = field_text(*h.world, 3);
    h.tap_column(c.column);
    EXPECT_FALSE(h.g().pulsado) << c.why;
    EXPECT_EQ(h.g().turno, brelvonda::Turn::collect) << c.why;
    EXPECT_EQ(h.count<disparo>(), 0) << c.why;
    EXPECT_EQ(field_text(*h.world, 3), before) << c.why;
    EXPECT_EQ(h.world->first<brelvonda::player>()->x, 24 + 48 * c.column) << c.why;
  }
}

TEST(TurnCycle, TapWhileInputIsLockedIsIgnored) {
  Harness h("room_nivel_1", field);
  h.press(24, 300);
  EXPECT_TRUE(h.g().pulsado);
  h.press(456, 300);  // while the first tap's move runs
  h.step(60);
  EXPECT_EQ(h.world->first<brelvonda::player>()->x, 24);
  EXPECT_EQ(h.count<disparo>(), 1);
}

TEST(TurnCycle, FirstMoveTimingFromTheMiddle) {
  // From x 240 to column 4 (x 216) is 24 pixels, 0.8 steps: the collect scan comes two steps
  // after the move starts (0.8 + 1 rounded up), the move itself ends on the next step.
  Harness h("room_nivel_1", field);
  h.press(216, 300);
  h.step();  // the move starts
  const auto* p = h.world->first<brelvonda::player>();
  EXPECT_EQ(p->alarm(2), 2);
  h.step();
  EXPECT_EQ(p->x, 216);
}

}  // namespace
