// The score counter and its popups, and the colour deal.
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"
#include "levels/init.hpp"

namespace {

using namespace testing_game;

// With no piece lines after the header the field starts without balls, so the score tests see just
// the points they create themselves.
const char* const empty_field = "colours fixed\n";

TEST(Score, PopupsArriveAt45Plus10nAndTheCounterRolls250AStep) {
  Harness h("room_nivel_1", empty_field);
  h.step(2);
  for (int i = 0; i < 3; ++i)
    brelvonda::points_popup(*h.world, 100, 100);
  std::vector<int> arrivals;  // steps after which the pending points grew
  double before = 0;
  std::vector<double> scores;
  for (int s = 1; s <= 80; ++s) {
    h.step();
    // Points on their way from pending to score leave this sum unchanged, so it grows only on a
    // step when a popup delivers.
    const double delivered = h.g().score + h.g().nuevos_puntos;
    if (delivered > before) arrivals.push_back(s);
    before = delivered;
    // These five steps follow the first popup's 1000 points: four steps of 250 from step 55, then
    // a counter at rest until the second popup lands at 65.
    if (s >= 55 && s <= 59) scores.push_back(h.g().score);
  }
  EXPECT_EQ(arrivals, (std::vector<int>{55, 65, 75}));
  EXPECT_EQ(scores, (std::vector<double>{250, 500, 750, 1000, 1000}));
  EXPECT_EQ(h.g().score, 3000);
  EXPECT_EQ(h.g().hscore, 3000);  // the high score follows the running score
}

TEST(Score, APenaltyNeverTakesTheScoreBelowZero) {
  Harness h("room_nivel_1", empty_field);
  h.step(2);
  h.g().score = 500;
  brelvonda::penalty_popup(*h.world, 100, 100);
  // One step short of the arrival, so nothing is pending yet.
  h.step(64);
  EXPECT_EQ(h.g().nuevos_puntos, 0);
  h.step();  // arrives: -2000 pending, the counter takes 250 of it
  EXPECT_EQ(h.g().score, 250);
  EXPECT_EQ(h.g().nuevos_puntos, -1750);
  // The remaining 1750 drain in seven steps of 250. The score reaches 0 on the first of them and
  // has to stay there while the other six use up the rest.
  h.step(7);
  EXPECT_EQ(h.g().score, 0);
  EXPECT_EQ(h.g().nuevos_puntos, 0);
}

TEST(Score, ChainCounterOfMinusOneMakesPopupsWorthZero) {
  Harness h("room_nivel_1", empty_field);
  h.step(2);
  // Set before the popup is made, because its worth is read straight after creation with no step
  // in between.
  h.g().multiplier = -1;
  brelvonda::points_popup(*h.world, 100, 100);
  EXPECT_EQ(h.world->first<brelvonda::puntos>()->puntos_, 0);
}

TEST(Deal, TriplesOfTheRangeShuffledWithNExchanges) {
  struct Case {
    int n, mi, ma;
    std::vector<int> counts;  // how many of each colour from mi up
  };
  // Ten pieces give full triples of colours 0, 1 and 2 and a single 3; thirty give ten triples,
  // which go round the five colours twice.
  const std::vector<Case> cases = {
      {10, 0, 4, {3, 3, 3, 1, 0}}, {30, 0, 4, {6, 6, 6, 6, 6}}, {9, 5, 11, {3, 3, 3, 0, 0, 0, 0}},
      {1, 2, 6, {1, 0, 0, 0, 0}},  {0, 0, 4, {0, 0, 0, 0, 0}},
  };
  rt::Random r(11);
  for (const auto& c : cases) {
    const auto dealt = brelvonda::deal_colours(r, c.n, c.mi, c.ma);
    ASSERT_EQ(int(dealt.size()), c.n);
    std::vector<int> counts(std::size_t(c.ma - c.mi + 1), 0);
    for (int colour : dealt)
      counts[std::size_t(colour - c.mi)] += 1;
    EXPECT_EQ(counts, c.counts) << c.n << " pieces, " << c.mi << "-" << c.ma;
  }
}

TEST(Deal, TheLevelRoomDealsItsBallsOnTheStepAfterItStarts) {
  Harness h("room_nivel_1");  // level 1: colours 0 to 4
  std::vector<int> counts(5, 0);
  h.step(1);
  const auto balls = h.world->all<brelvonda::bola>();
  for (const auto* b : balls) {
    ASSERT_GE(b->image_index, 0);
    ASSERT_LE(b->image_index, 4);
    counts[std::size_t(b->image_index)] += 1;
  }
  // 42 balls: fourteen triples, colours 0 to 4 in turn.
  EXPECT_EQ(balls.size(), 42u);
  // Fourteen triples over five colours go round twice and then reach 0 to 3 once more, so those
  // have three triples each and colour 4 has two.
  EXPECT_EQ(counts, (std::vector<int>{9, 9, 9, 9, 6}));
}

TEST(Match, TheFirstBallOfAnotherColourAboveARunPulses) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=3 R . . . . . . . o=1\n"
            "o=1 . . . . . . . . .\n");
  // Column 9 gives up its ball of colour 1, and the press at x 24 sends it up column 0, under the
  // ball of the same colour.
  h.tap_column(9, 60);
  h.press(24, 300);
  for (int i = 0; i < 60 && h.count<brelvonda::disparo>() > 0; ++i)
    h.step();
  h.step();  // the match: two balls of colour 1, then colour 3 above
  auto* top = h.world->at_point<brelvonda::bola>(24, 24);
  ASSERT_NE(top, nullptr);
  // An alarm at 1 is due on the next step, so the pulse is armed here and shows in the scale after
  // the steps below.
  EXPECT_EQ(top->alarm(1), 1);
  h.step(2);
  EXPECT_GT(top->image_xscale, 1.0);
}

}  // namespace
