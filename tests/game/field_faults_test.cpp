// Faults found in play, each at the moment that shows it: a push that moves the field while a
// shot or a falling piece is under way, a restart that comes while a row waits, a wormhole whose
// exit is taken by a piece that holds the shot, a freeze that begins while the countdown is off,
// and the draw colour the bolts leave behind.
#include "check/invariants.hpp"
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/multirayo.hpp"
#include "harness.hpp"
#include "levels/barra.hpp"
#include "levels/reloj_score.hpp"
#include "platform/image.hpp"

namespace {

using namespace testing_game;
using brelvonda::barra;
using brelvonda::bola;
using brelvonda::bola_cayendo;
using brelvonda::disparo;
namespace check = brelvonda::check;

// A shot sent back by a wormhole whose exit holds a ball drops into the launcher, whenever the
// push moves that wormhole down across the falling piece's way.
TEST(FieldFaults, APieceSentBackByAWormholeEndsInTheLauncherWhateverThePush) {
  const std::string layout =
      "colours fixed\n"
      "o=1 o=2 . . . o=3 . . . .\n"
      ".   o=3 . . . o=4 . . . .\n"
      ".   o=2 . . . w   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   o=2 . . . .   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   o=2 . . . .   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   o=2 . . . .   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   W   . . . .   . . . .\n";
  for (int push_after = 1; push_after <= 10; ++push_after) {
    SCOPED_TRACE("new row " + std::to_string(push_after) + " steps after the tap");
    Harness h("room_nivel_1", layout);
    collect_then_tap(h, 0, 1);
    h.world->first<barra>()->set_alarm(0, push_after);
    settle(h, 300);
    ASSERT_EQ(h.count<bola_cayendo>(), 0)
        << "the piece still falls at y " << h.world->first<bola_cayendo>()->y;
    ASSERT_EQ(h.count<disparo>(), 1);
    EXPECT_FALSE(h.world->first<disparo>()->flying());
    EXPECT_EQ(h.world->first<disparo>()->x, 72);
    EXPECT_FALSE(h.g().pulsado);
    EXPECT_EQ(h.g().turno, h.g().disparar);
  }
}

}  // namespace
