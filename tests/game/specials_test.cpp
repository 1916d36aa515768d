// The penalty pieces: what a hit on a bomb, a shuffle, a time piece or hyper speed does, in
// order, and which special pieces fall away when nothing holds them.
#include <cmath>
#include <map>
#include <set>

#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/bomba.hpp"
#include "field/bomba_vertical.hpp"
#include "field/check_explosion.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "field/hipervelocidad.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tiempo.hpp"
#include "field/trozo_bola.hpp"
#include "fx/fondo_explosion.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_hurry_up.hpp"
#include "levels/reloj_score.hpp"

namespace {

using namespace testing_game;
using brelvonda::barra;
using brelvonda::disparo;

// Where a shot was when it met the piece that took it.
struct Hit {
  // Stays false when the shot is still flying after the 80 steps that shoot() allows, so a test
  // asserts it before trusting the other fields.
  bool ended = false;
  double x = 0, y = 0, frame = 0;
  // The world's step count when the shot was first found gone. It stays 0 if the shot outlived the
  // loop, and later offsets are counted from it.
  std::int64_t step = 0;
};

// Collect from column `from`, shoot up column `to` and step until the shot is gone.
Hit shoot(Harness& h, int from, int to) {
  h.tap_column(from, 60);
  // The press lands on the column's centre: column 9 gives 24 + 432 = 456.
  h.press(24 + 48.0 * to, 300);
  Hit hit;
  for (int i = 0; i < 80; ++i) {
    // Looked up afresh on every pass, because the step at the end of the loop may have removed the
    // shot.
    const disparo* s = h.world->first<disparo>();
    // A press that made no shot also ends here on the first pass, with the position still at 0, 0.
    if (!s) {
      hit.ended = true;
      hit.step = h.world->now();
      return hit;
    }
    // Motion comes before collisions: the shot meets the piece one speed further on.
    hit.x = s->x;
    // Overwritten before every step, so what remains at the end is the position for the very step
    // in which the shot went.
    hit.y = s->y + s->vspeed;
    hit.frame = s->image_index;
    h.step();
  }
  // Reached only with `ended` still false; the position is then just the last one predicted.
  return hit;
}

// A flying shot of `frame` that meets the piece at (column, row) from below on the next step.
void shot_below(Harness& h, int column, int row, double frame) {
  // For row 1 the piece's centre is at y 72 and the shot starts at 155, that is 83 pixels below
  // it.
  auto& s = h.world->create<disparo>(24 + 48.0 * column, 24 + 48.0 * row + 48 + 35);
  s.image_index = frame;
  s.vspeed = h.g().vel_disparo;
  // No press made this shot, so the state of a shot in flight is set by hand: the turn at shoot
  // and pulsado held, the two things a hit is expected to undo.
  h.g().set_turn(brelvonda::Turn::shoot);
  h.g().pulsado = true;
}

// The trace is read from its start on each call, so an expectation made late in a test has to
// repeat the lines seen earlier.
std::vector<std::string> debug_lines(const Harness& h) {
  std::vector<std::string> out;
  for (const auto& e : h.trace_events("debug"))
    out.push_back(e["text"].get<std::string>());
  return out;
}

int particles(Harness& h) {
  return h.world->particles().count(h.g().Sname1);
}

// Every particle of the explosion system lies within `r` of (x, y).
bool particles_near(Harness& h, double x, double y, double r) {
  // With no particles at all the answer is true, so a test has to check the count as well.
  for (const auto& p : h.world->particles().system(h.g().Sname1).particles) {
    if (std::hypot(p.x - x, p.y - y) > r) return false;
  }
  return true;
}

// The shot goes up column 0 into the piece at row 1; column 9 holds the shot's ball.
std::string with_piece(char letter) {
  // The shot's ball has colour 3 and the balls around the piece have colours 0 and 2, so no run of
  // one colour can form and whatever happens comes from the piece alone.
  return std::string("colours fixed\n") + "o=0 o=2 o=2 . . . . . . o=3\n" + letter +
         "   . . . . . . . . .\n";
}

// The same hit is played at both scores. The penalty, the sound and the burst must not differ;
// only the bar may, being replaced at zero and left running otherwise.
TEST(SpecialHits, BombPushesARowAtOnceOnlyAtAScoreOfZero) {
  for (const double score : {0.0, 1000.0}) {
    SCOPED_TRACE(score);
    Harness h("room_nivel_1", with_piece('B'));
    h.g().score = score;
    const barra* old_bar = h.world->first<barra>();
    const rt::InstanceId old_bar_id = old_bar->id();
    const brelvonda::bomba* bomb = h.world->first<brelvonda::bomba>();
    // Copied now, because the bomb is gone by the time the penalty's place is compared with it.
    const double bx = bomb->x, by = bomb->y;
    h.step(2);
    // Ids grow as instances are made, so whatever has an id above this one came from the
    // collecting, the shot or the hit.
    const rt::InstanceId before = newest(h);
    const int particles_before = particles(h);
    const Hit hit = shoot(h, 9, 0);
    ASSERT_TRUE(hit.ended);

    EXPECT_EQ(h.count<brelvonda::bomba>(), 0);
    EXPECT_FALSE(h.g().pulsado);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);
    EXPECT_EQ(h.count<brelvonda::estela_abajo>(), 0);
    EXPECT_EQ(ball_at(*h.world, 0, 2), -1) << "nothing attaches";
    EXPECT_TRUE(made_after<brelvonda::trozo_bola>(h, before).empty()) << "a bomb makes no debris";
    const auto penalties = made_after<brelvonda::puntos_negativos>(h, before);
    ASSERT_EQ(penalties.size(), 1u);
    EXPECT_EQ(penalties[0]->x, bx);
    EXPECT_EQ(penalties[0]->y, by);
    EXPECT_EQ(particles(h) - particles_before, 20);
    // Keeps the next check meaningful: with more than 20 pixels between them, a burst at the
    // bomb's centre could not lie within 6 pixels of the shot.
    EXPECT_GT(std::abs(hit.y - by), 20) << "the shot meets the bomb well below its centre";
    EXPECT_TRUE(particles_near(h, hit.x, hit.y, 6)) << "the burst is at the shot";
    EXPECT_EQ(sound_actions(h, "sonido_bomba", "play", 0), 1);

    const barra* bar = h.world->first<barra>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(h.count<barra>(), 1);
    if (score == 0) {
      EXPECT_NE(bar->id(), old_bar_id);
      // An alarm of 1 goes off on the next step, which is why one step is enough for the ten balls
      // of the new row to stand at y -24, just above the field.
      EXPECT_EQ(bar->alarm(0), 1);
      h.step();
      int entry = 0;
      for (const auto* b : h.world->all<brelvonda::bola>())
        entry += b->y == -24 ? 1 : 0;
      EXPECT_EQ(entry, 10);
    } else {
      EXPECT_EQ(bar->id(), old_bar_id);
      // The old countdown began near 1200 and has lost only the steps of one collect and one shot.
      EXPECT_GT(bar->alarm(0), 1000);
    }
  }
}

// The steps after `from` on which some ball changed colour, over `steps` steps.
std::vector<int> recolouring_steps(Harness& h, std::int64_t from, int steps) {
  // Compares each ball's frame with the one it had a step earlier. The starting frames are read on
  // entry, so a change made before the call is not reported.
  std::vector<int> out;
  std::map<rt::InstanceId, double> last;
  for (const auto* b : h.world->all<brelvonda::bola>())
    last[b->id()] = b->image_index;
  for (int i = 0; i < steps; ++i) {
    h.step();
    bool changed = false;
    for (const auto* b : h.world->all<brelvonda::bola>()) {
      // A ball made since the last step has no earlier frame and does not count as a change; it is
      // compared from the next step on.
      const auto it = last.find(b->id());
      changed = changed || (it != last.end() && it->second != b->image_index);
      last[b->id()] = b->image_index;
    }
    // Offsets count from `from`, not from the call, so two calls in a row with the same `from`
    // give one continuous list.
    if (changed) out.push_back(int(h.world->now() - from));
  }
  return out;
}

// Thirty balls in four rows, the shuffle below column 0, the shot's ball in column 9.
std::string shuffle_field() {
  std::string layout = "colours fixed\n";
  for (int r = 0; r < 3; ++r)
    layout += "o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 .\n";
  // Two shuffles, in columns 0 and 2, so that one is left for a second hit.
  layout += "M   .   M   . . . . . . o=3\n";
  return layout;
}

TEST(SpecialHits, ShuffleRecoloursSixTimesAndASecondHitRestartsTheCount) {
  {
    Harness h("room_nivel_1", shuffle_field());
    const rt::InstanceId before = newest(h);
    const Hit hit = shoot(h, 9, 0);
    ASSERT_TRUE(hit.ended);
    const int balls = h.count<brelvonda::bola>();
    EXPECT_EQ(h.count<brelvonda::mezclar>(), 1);
    EXPECT_FALSE(h.g().pulsado);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);
    EXPECT_EQ(made_after<brelvonda::trozo_bola>(h, before).size(), 4u);
    for (const auto* t : made_after<brelvonda::trozo_bola>(h, before)) {
      EXPECT_EQ(t->x, hit.x);
      EXPECT_EQ(t->y, hit.y);
      EXPECT_EQ(t->image_index, 3);
    }
    const auto penalties = made_after<brelvonda::puntos_negativos>(h, before);
    ASSERT_EQ(penalties.size(), 1u);
    // Row 3 has its centre at 24 + 48 * 3 = 168, the place of the shuffle and not of the shot.
    EXPECT_EQ(penalties[0]->y, 168);
    // The spin starts with the hit itself, one step before the first new colours.
    for (const auto* b : h.world->all<brelvonda::bola>())
      EXPECT_TRUE(b->tweening(rt::TweenKind::rotate));
    EXPECT_EQ(recolouring_steps(h, hit.step, 80), (std::vector<int>{1, 11, 21, 31, 41, 51}));
    // Every spin is a whole number of turns: the balls stand upright again.
    EXPECT_EQ(h.count<brelvonda::bola>(), balls);
    for (const auto* b : h.world->all<brelvonda::bola>()) {
      EXPECT_FALSE(b->tweening(rt::TweenKind::rotate));
      EXPECT_EQ(std::fmod(b->image_angle, 360.0), 0) << b->image_angle;
    }
  }
  {
    Harness h("room_nivel_1", shuffle_field());
    const Hit first = shoot(h, 9, 0);
    ASSERT_TRUE(first.ended);
    // Stops at offset 29 so that the second hit falls on 30, between the recolourings at 21 and
    // 31.
    std::vector<int> steps = recolouring_steps(h, first.step, 29);
    shot_below(h, 2, 3, 1);
    for (int s : recolouring_steps(h, first.step, 100))
      steps.push_back(s);
    EXPECT_EQ(h.count<brelvonda::mezclar>(), 0);
    // Three recolourings from the first hit, then six from the second, at 30 + 1 to 30 + 51.
    // Without a restart the list would end at 51; with six added to the three still due it would
    // run on to 111.
    EXPECT_EQ(steps, (std::vector<int>{1, 11, 21, 31, 41, 51, 61, 71, 81}));
  }
}

TEST(SpecialHits, TimePieceFreezesTheBarAndASecondOneExtendsTheFreeze) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=0 o=2 o=2 . . . . . . o=3\n"
            "T   .   T   . . . . . . .\n");
  h.g().musica = 0;
  brelvonda::bola* ball = h.world->first<brelvonda::bola>();
  // A fade of 4000 steps is still under way at the end of the test, so a standing alpha can only
  // mean that the animation is paused.
  ball->tween_fade(1, 0, 4000, rt::Ease::linear);
  const rt::InstanceId before = newest(h);
  const Hit hit = shoot(h, 9, 0);
  ASSERT_TRUE(hit.ended);
  barra* bar = h.world->first<barra>();
  // The bar starts at 1201 and loses one a step: a hit at step 80 would leave 1121.
  const double left = 1201 - double(hit.step);  // the countdown of the room's own bar

  const auto debris = made_after<brelvonda::trozo_bola>(h, before);
  ASSERT_EQ(debris.size(), 8u);
  for (const auto* t : debris) {
    EXPECT_EQ(t->x, hit.x);
    EXPECT_EQ(t->y, hit.y);
    EXPECT_EQ(t->image_index, 3);
  }
  const auto penalties = made_after<brelvonda::puntos_negativos>(h, before);
  ASSERT_EQ(penalties.size(), 1u);
  EXPECT_EQ(penalties[0]->x, 24);
  EXPECT_EQ(penalties[0]->y, 72);
  EXPECT_EQ(h.count<brelvonda::tiempo>(), 1);
  EXPECT_FALSE(h.g().pulsado);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);

  // The countdown is switched off and its remainder kept in t_resume, while alarm 3 times the
  // freeze.
  EXPECT_EQ(bar->alarm(0), -1);
  EXPECT_EQ(bar->t_resume, left);
  EXPECT_EQ(bar->alarm(3), 1200);
  ASSERT_EQ(h.count<brelvonda::reloj_score>(), 1);
  // The clock counts in units of 60 steps: 1200 / 60 = 20.
  EXPECT_EQ(h.world->first<brelvonda::reloj_score>()->contador, 20);
  EXPECT_EQ(debug_lines(h), std::vector<std::string>{"seguir en 1200"});
  const double scale = bar->image_xscale, alpha = ball->image_alpha;
  h.step(99);
  EXPECT_EQ(bar->image_xscale, scale) << "the shrink stands still";
  EXPECT_EQ(ball->image_alpha, alpha) << "every animation stands still";

  // A second time piece: 1200 steps and 20 units more, and nothing paused again.
  shot_below(h, 2, 1, 1);
  // The hundredth step of the freeze. Alarm 3 has come down to 1100 and the clock, past its first
  // 60 steps, to 19; the second hit adds to both.
  h.step();
  EXPECT_EQ(h.count<brelvonda::tiempo>(), 0);
  // Saving the countdown a second time would store the -1 of the stopped alarm and lose the real
  // remainder.
  EXPECT_EQ(bar->t_resume, left);
  EXPECT_EQ(bar->alarm(3), 1100 + 1200);
  EXPECT_EQ(h.world->first<brelvonda::reloj_score>()->contador, 19 + 20);
  EXPECT_EQ(debug_lines(h), (std::vector<std::string>{"seguir en 1200", "seguir en 2300"}));

  // One step short of the 2300, to show that nothing resumes early.
  h.step(2299);
  EXPECT_EQ(debug_lines(h).size(), 2u);
  EXPECT_EQ(bar->image_xscale, scale);
  h.step();
  EXPECT_EQ(debug_lines(h),
            (std::vector<std::string>{"seguir en 1200", "seguir en 2300", "resume all",
                                      "t_resume=" + std::to_string(int(left))}));
  // The countdown is back on the step that ends the freeze; the shrink and the fade are seen to
  // move one step later.
  EXPECT_EQ(bar->alarm(0), left);
  h.step();
  EXPECT_LT(bar->image_xscale, scale);
  EXPECT_LT(ball->image_alpha, alpha);
}

TEST(SpecialHits, AFreezeBegunWhileTheCountdownIsOffHoldsTheNextCountdown) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=0 . . . . . . . . .\n"
            "T   . . . . . . . . .\n");
  barra* bar = h.world->first<barra>();
  // Brings the new row on the next step instead of after a whole countdown.
  bar->set_alarm(0, 1);
  h.step();  // the new row: the countdown is off until the push is done
  shot_below(h, 0, 1, 1);
  h.step();  // the push waits for the flying shot; the time piece is hit meanwhile
  ASSERT_EQ(h.count<brelvonda::tiempo>(), 0);
  EXPECT_EQ(bar->alarm(3), 1200);
  h.step(20);  // the push and the countdown restart, which the freeze holds at once
  EXPECT_EQ(bar->alarm(0), -1);
  // The saved value is that of the fresh countdown, as there was none to save when the piece was
  // hit.
  EXPECT_EQ(bar->t_resume, 1201);
  // 20 + 1179 steps leave alarm 3 at 1, so holding the new countdown has not lengthened the
  // freeze.
  h.step(1179);
  ASSERT_EQ(bar->alarm(3), 1);
  h.step();  // the freeze ends, 1200 steps after the hit
  EXPECT_EQ(debug_lines(h),
            (std::vector<std::string>{"seguir en 1200", "resume all", "t_resume=1201"}));
  EXPECT_EQ(bar->alarm(3), -1);
  EXPECT_EQ(bar->alarm(0), 1201) << "the held countdown goes on whole";
}

TEST(SpecialHits, HyperSpeedShortensThePeriodOnlyUntilThePush) {
  Harness h("room_nivel_1", with_piece('H'));
  h.g().musica = 0;
  const rt::InstanceId before = newest(h);
  const Hit hit = shoot(h, 9, 0);
  ASSERT_TRUE(hit.ended);
  EXPECT_EQ(h.count<brelvonda::hipervelocidad>(), 0);
  EXPECT_EQ(made_after<brelvonda::trozo_bola>(h, before).size(), 4u);
  EXPECT_EQ(made_after<brelvonda::puntos_negativos>(h, before).size(), 1u);
  EXPECT_FALSE(made_after<brelvonda::fondo_explosion>(h, before).empty());
  const auto signs = made_after<brelvonda::cartel_hurry_up>(h, before);
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0]->x, 240);
  EXPECT_EQ(signs[0]->y, 753);

  const barra* bar = h.world->first<barra>();
  EXPECT_EQ(h.count<barra>(), 1);
  // A higher id than `before` means that the bar was made anew by the hit.
  EXPECT_EQ(bar->id() > before, true);
  // The shortened period is 792 steps. It is held both in the shared state and in the new bar, and
  // both must go back to 1200.
  EXPECT_DOUBLE_EQ(h.g().tiempo_barra, 1200 * 0.66);
  EXPECT_DOUBLE_EQ(bar->t, 1200 * 0.66);
  EXPECT_EQ(bar->alarm(0), 1);
  h.step(2);  // the new row, then the push
  EXPECT_DOUBLE_EQ(h.g().tiempo_barra, 1200 * 0.66);
  h.step();  // the countdown restarts at full length
  EXPECT_EQ(h.g().tiempo_barra, 1200);
  EXPECT_EQ(bar->t, 1200);
  EXPECT_EQ(bar->alarm(0), 1201);
}

TEST(SpecialHits, ARestartWithAPushEndsARunningFreeze) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=0 o=2 o=2 . . . . . . .\n"
            "T   .   H   . . . . . . .\n");
  brelvonda::bola* ball = h.world->first<brelvonda::bola>();
  ball->tween_fade(1, 0, 4000, rt::Ease::linear);
  shot_below(h, 0, 1, 1);
  // The first of these steps is the hit on the time piece; the other 49 pass inside the freeze.
  h.step(50);
  ASSERT_EQ(h.count<brelvonda::reloj_score>(), 1);
  // Taken while the fade is paused, so it would still be the same two steps later if the freeze
  // went on.
  const double alpha = ball->image_alpha;
  shot_below(h, 2, 1, 1);
  h.step();
  EXPECT_EQ(h.count<brelvonda::reloj_score>(), 0);
  h.step();
  EXPECT_LT(ball->image_alpha, alpha) << "the animations the freeze paused run again";
}

// Kind names as kind_name() gives them. Counting only these keeps debris, effects and other
// instances over the same points out of the result.
const std::set<std::string> field_kinds = {"bola",
                                           "bomba",
                                           "roca",
                                           "mezclar",
                                           "tiempo",
                                           "hipervelocidad",
                                           "muelle",
                                           "multirayo",
                                           "agujero_de_gusano1",
                                           "agujero_de_gusano2",
                                           "base_rayo_izquierda",
                                           "base_rayo_derecha"};

TEST(SpecialPieces, WhichFallAwayWhenNothingHoldsThem) {
  struct Case {
    const char* pieces;  // row 1, columns 0 and 1
    bool falls;
  };
  const Case cases[] = {
      {"o=4 B", true}, {"M T", true},  {"H S", true},  {"X o=4", true},
      {"R R", false},  {"W w", false}, {"L D", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    // The shot completes a run of three on the top row; what hung from it is left hanging.
    Harness h("room_nivel_1", std::string("colours fixed\n") + "o=1 o=1 . . . . . . . o=1\n" +
                                  c.pieces + " . . . . . . . .\n");
    // The ball of colour 1 from column 9 lands in column 2, beside the two of its colour in
    // columns 0 and 1.
    ASSERT_TRUE(collect_and_shoot(h, 9, 2));
    // Proves that the support is gone; otherwise pieces that stay would show nothing.
    EXPECT_EQ(ball_at(*h.world, 0, 0), -1);
    int left = 0;
    for (const rt::Instance* i : h.world->instances()) {
      const bool piece = field_kinds.count(i->kind_name()) > 0;
      // The two points are the centres of row 1 in columns 0 and 1, so a piece that has dropped
      // away from its cell is not counted.
      left += piece && (i->contains(24, 72) || i->contains(72, 72)) ? 1 : 0;
    }
    EXPECT_EQ(left, c.falls ? 0 : 2);
  }
}

}  // namespace
