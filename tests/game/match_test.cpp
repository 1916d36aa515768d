// Runs through the new piece, the unsupported sweep, and the chain counter.
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"

namespace {

using namespace testing_game;

// Plays whole shots in a harness and checks what the field holds afterwards. A ball is collected
// from column 9 and shot into another column, where the matches through it are removed and pieces
// left without support fall. Most tests let `collect_and_shoot` carry a shot to its end; the
// hanging chain is stepped by hand to see the field between match and sweep. The chain test keeps
// one world across its shots because the counter carries over.
struct RunCase {
  const char* name;
  const char* layout;  // the field; column 9's lowest ball is the one shot
  int column;          // where it is shot
  const char* after;   // the field after the resolution (column 9 without its lowest ball)
  int rows;
};

TEST(Runs, EdgeCases) {
  // Layouts give colours as numbers, the expected field as letters: o=0 is a, o=1 is b, o=3 is d.
  // In the first case the shot b lands under two others in column 0; the three go and the d above
  // stays. In the third, the b's of row 1 also make three in a row, but that row does not pass
  // through the shot in row 2, so two of them remain.
  const std::vector<RunCase> cases = {
      {"vertical run with another colour above: that one stays",
       "colours fixed\n"
       "o=3 . . . . . . . . o=1\n"
       "o=1 . . . . . . . . .\n"
       "o=1 . . . . . . . . .\n",
       0,
       "d.........\n"
       "..........\n"
       "..........\n"
       "..........\n",
       4},
      {"horizontal run through the new piece; pieces below the neighbours fall",
       "colours fixed\n"
       ". . . o=0 o=1 o=0 . . . o=1\n"
       ". . . o=1 .   o=1 . . . .\n"
       ". . . o=2 .   o=3 . . . .\n",
       4,
       "...aba....\n"
       "..........\n"
       "..........\n",
       3},
      {"vertical run with two of the colour to its right: only the vertical run goes",
       "colours fixed\n"
       "o=1 o=0 o=0 . . . . . . o=1\n"
       "o=1 o=1 o=1 . . . . . . .\n",
       0,
       ".aa.......\n"
       ".bb.......\n"
       "..........\n",
       3},
      {"vertical run with three of the colour to its left: both go",
       "colours fixed\n"
       "o=0 o=0 o=0 o=1 . . . . . o=1\n"
       "o=2 o=2 o=2 o=1 . . . . . .\n"
       "o=1 o=1 o=1 .   . . . . . .\n",
       3,
       "aaa.......\n"
       "ccc.......\n"
       "..........\n",
       3},
      {"a rock breaks a vertical run: nothing goes",
       "colours fixed\n"
       "o=1 . . . . . . . . o=1\n"
       "o=1 . . . . . . . . .\n"
       "R   . . . . . . . . .\n"
       "o=1 . . . . . . . . .\n",
       0,
       "b.........\n"
       "b.........\n"
       "R.........\n"
       "b.........\n"
       "b.........\n",
       5},
      {"a rock never falls and holds what hangs from it",
       "colours fixed\n"
       "o=1 o=2 o=2 . . . . . . o=2\n"
       ".   R   .   . . . . . . .\n"
       ".   o=5 .   . . . . . . .\n",
       3,
       "b.........\n"
       ".R........\n"
       ".f........\n",
       3},
  };
  for (const auto& c : cases) {
    Harness h("room_nivel_1", c.layout);
    // A shot that fails ends the whole test, so later cases are not run.
    ASSERT_TRUE(collect_and_shoot(h, 9, c.column)) << c.name;
    EXPECT_EQ(field_text(*h.world, c.rows), c.after) << c.name;
  }
}

TEST(Runs, TheShotIsNotCountedTwiceAndAVerticalRunOfTwelveLosesItsTenLowest) {
  // Eleven balls of colour 2 hang in column 0, and the shot from column 9 makes the twelfth.
  std::string layout = "colours fixed\n";
  for (int r = 0; r < 11; ++r)
    layout += "o=2 . . . . . . . . " + std::string(r == 0 ? "o=2" : ".") + "\n";
  Harness h("room_nivel_1", layout);
  ASSERT_TRUE(collect_and_shoot(h, 9, 0));
  const auto* checker = h.world->first<brelvonda::chequea_colisiones>();
  EXPECT_EQ(checker->total_conectadasv, 12);
  EXPECT_EQ(checker->total_conectadas, 0);  // the new piece was removed with the vertical run
  // All twelve are counted but only ten go, which leaves rows 0 and 1.
  EXPECT_EQ(field_text(*h.world, 3), "c.........\nc.........\n..........\n");
}

TEST(Runs, HangingChainFallsWholeInOneSweep) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=0 o=0 o=0 o=3 . . . . . o=1\n"
            "o=1 o=1 o=1 .   . . . . . .\n"
            ".   o=4 .   .   . . . . . .\n"
            ".   o=5 .   .   . . . . . .\n"
            ".   o=6 .   .   . . . . . .\n");
  h.tap_column(9, 60);
  // The middle of column 3, at x 168. The shot lands below the d and completes a row of four b's.
  h.press(24 + 48 * 3, 300);
  // Stops as soon as the shot is gone, so the next steps can be checked one by one; the limit of
  // 60 keeps a stuck shot from looping for ever.
  for (int i = 0; i < 60 && h.count<brelvonda::disparo>() > 0; ++i)
    h.step();
  h.step(1);  // the match
  // The row of b's has gone, but the e below it still hangs in row 2 with nothing above.
  EXPECT_EQ(field_text(*h.world, 3), "aaad......\n..........\n.e........\n");
  h.step(1);  // the sweep
  // The e, f and g count together, although f and g each still had a piece above them.
  EXPECT_EQ(h.world->first<brelvonda::chequea_colisiones>()->total_conectadas_aire, 3);
  EXPECT_EQ(field_text(*h.world, 5),
            "aaad......\n..........\n..........\n..........\n..........\n");
}

TEST(Chains, ThreeRemovingShotsThenOneThatRemovesNothing) {
  // Column 9 holds the four shots, lowest first: colours 1, 2, 3, then 7.
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=1 o=2 o=3 . . . . . . o=7\n"
            "o=1 o=2 o=3 . . . . . . o=3\n"
            ".   .   .   . . . . . . o=2\n"
            ".   .   .   . . . . . . o=1\n");
  struct Expect {
    int column;
    double worth;        // of each points popup of the shot
    double chain_after;  // the chain counter after the verdict
    int chain_popups;    // chain popups made by the shot
  };
  // The first three shots each complete a column of three and raise the worth by 1000 a time; the
  // chain popup starts with the second. The 7 lands in an empty column, removes nothing and sets
  // the counter back to 0. The order matters, as each shot builds on the one before.
  const std::vector<Expect> shots = {
      {0, 1000, 1, 0}, {1, 2000, 2, 1}, {2, 3000, 3, 1}, {5, 0, 0, 0}};
  for (const auto& s : shots) {
    // The highest id before the shot. Popups of earlier shots may still be there, and only those
    // with a higher id are put down to this one.
    rt::InstanceId newest = 0;
    for (auto* i : h.world->instances())
      newest = std::max(newest, i->id());
    ASSERT_TRUE(collect_and_shoot(h, 9, s.column));
    std::vector<double> worths;
    for (auto* p : h.world->all<brelvonda::puntos>()) {
      if (p->id() > newest) worths.push_back(p->puntos_);
    }
    if (s.worth > 0) {
      // Three popups of equal worth, one for each ball removed.
      EXPECT_EQ(worths, std::vector<double>(3, s.worth)) << "column " << s.column;
    } else {
      EXPECT_TRUE(worths.empty());
    }
    EXPECT_EQ(h.g().multiplier, s.chain_after) << "column " << s.column;
    int made = 0;
    for (auto* m : h.world->all<brelvonda::multiplier>())
      made += m->id() > newest ? 1 : 0;
    EXPECT_EQ(made, s.chain_popups) << "column " << s.column;
  }
}

}  // namespace
