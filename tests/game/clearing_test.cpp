// The clearing pieces: the multi-lightning's strike, the vertical bomb's column, the laser beam.
#include <cmath>

#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/bomba.hpp"
#include "field/bomba_vertical.hpp"
#include "field/check_explosion.hpp"
#include "field/chequea_colisiones.hpp"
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
using brelvonda::disparo;

// What became of a shot. `ended` stays false if the shot still exists after 80 steps, so callers
// assert it before they trust x and y, which hold the place worked out for the shot's last step.
struct Hit {
  bool ended = false;
  double x = 0, y = 0;
};

// Collect from `from`, shoot up `to`, and step until the shot is gone. before_step runs before
// every step of the flight with the shot.
template <class F>
Hit shoot(Harness& h, int from, int to, F before_step) {
  h.tap_column(from, 60);
  // Columns are 48 wide with the first centre at 24, so column 3 is pressed at x = 168. The popups
  // and pieces checked below follow the same grid, and rows do too: row 5 is y = 264.
  h.press(24 + 48.0 * to, 300);
  Hit hit;
  for (int i = 0; i < 80; ++i) {
    // Looked up again on each pass, because the step below may destroy the shot and leave an older
    // pointer dangling.
    disparo* s = h.world->first<disparo>();
    if (!s) {
      hit.ended = true;
      return hit;
    }
    // Runs before the position is worked out, so a hook can still place things that the shot will
    // meet in this very step.
    before_step(*s);
    // Motion comes before collisions and drawing: the shot is one speed further on when hit.
    hit.x = s->x;
    hit.y = s->y + s->vspeed;
    h.step();
  }
  return hit;
}
Hit shoot(Harness& h, int from, int to) {
  return shoot(h, from, to, [](disparo&) {});
}

// --- Multi-lightning ---------------------------------------------------------------------------

TEST(Clearing, MultiLightningStrikesEveryBallOfTheShotsColourSixtyOneStepsAfterTheHit) {
  // Colour 1 stands in three places; the ball below the one in column 6 is left hanging.
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=2 o=1 . o=1 . . o=1 . . o=1\n"
            "X   .   . .   . . o=3 . . .\n");
  const auto* lightning = h.world->first<brelvonda::multirayo>();
  // Copied now because the piece is destroyed by its own strike, and the burst is measured from
  // this point afterwards.
  const double lx = lightning->x, ly = lightning->y;
  // Marks the newest instance before the shot, so that made_after picks out only what was created
  // from here on.
  const rt::InstanceId before = newest(h);
  // The colour 1 ball from column 9 goes up column 0 into the lightning in row 1. That leaves
  // three balls of its colour, in columns 1, 3 and 6 of row 0.
  const Hit hit = shoot(h, 9, 0);
  ASSERT_TRUE(hit.ended);

  const auto debris = made_after<brelvonda::trozo_bola>(h, before);
  ASSERT_EQ(debris.size(), 4u);
  for (const auto* t : debris) {
    EXPECT_EQ(t->x, hit.x);
    EXPECT_EQ(t->y, hit.y);
    EXPECT_EQ(t->image_index, 1);
  }
  EXPECT_EQ(h.count<brelvonda::estela_abajo>(), 0);
  EXPECT_EQ(lightning->im_index_a_destruir, 1);
  // The hit alone does not hand the turn back: input stays locked and the turn stays on shoot
  // until the strike, which changes both.
  EXPECT_TRUE(h.g().pulsado);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);
  h.step();
  EXPECT_TRUE(lightning->drawing);
  EXPECT_EQ(sound_actions(h, "snd_electricidad", "play"), 1);

  h.step(59);  // 60 steps after the hit: the bolts still show
  EXPECT_EQ(field_text(*h.world, 2), "cb.b..b...\n......d...\n");
  EXPECT_TRUE(h.g().pulsado);
  // Counted one step before the strike, so that the later difference is the strike's own burst and
  // nothing earlier.
  const int particles = h.world->particles().count(h.g().Sname1);
  const rt::InstanceId at_sixty = newest(h);

  h.step();  // the strike
  EXPECT_EQ(field_text(*h.world, 2), "c.........\n......d...\n");
  const auto popups = made_after<brelvonda::puntos>(h, at_sixty);
  ASSERT_EQ(popups.size(), 3u);
  // Struck balls are scored from left to right: columns 1, 3 and 6 give 24 + 48 = 72, 24 + 144 =
  // 168 and 24 + 288 = 312.
  EXPECT_EQ(popups[0]->x, 72);
  EXPECT_EQ(popups[1]->x, 168);
  EXPECT_EQ(popups[2]->x, 312);
  for (const auto* p : popups)
    EXPECT_EQ(p->y, 24);
  EXPECT_TRUE(made_after<brelvonda::trozo_bola>(h, at_sixty).empty()) << "struck balls leave none";
  EXPECT_EQ(h.count<brelvonda::multirayo>(), 0);
  EXPECT_EQ(h.world->particles().count(h.g().Sname1) - particles, 20);
  // This goes over the whole system, not just the 20 new particles, so a particle left anywhere
  // away from the lightning fails it as well.
  for (const auto& p : h.world->particles().system(h.g().Sname1).particles)
    EXPECT_LT(std::hypot(p.x - lx, p.y - ly), 6);
  EXPECT_FALSE(h.g().pulsado);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);

  h.step();  // the sweep takes the ball left hanging, and the chain grows
  EXPECT_EQ(field_text(*h.world, 2), "c.........\n..........\n");
  h.step(3);
  EXPECT_EQ(h.g().multiplier, 1);
}

TEST(Clearing, MultiLightningWithNoBallOfTheColourStillSoundsBurstsAndUnlocks) {
  // One setting of sound and mode with the flash it should give. The flash needs both sound on and
  // arcade mode, so each of the last two rows takes away one of the two.
  struct Case {
    const char* name;
    double musica, mode;
    bool flash;
  };
  const Case cases[] = {
      {"sound on, arcade", 1, 1, true},
      {"sound off, arcade", 0, 1, false},
      {"sound on, relax", 1, 1.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The only colour 4 ball is the one collected and shot, so the strike finds nothing to take
    // and the balls of colours 2 and 1 must both remain.
    Harness h("room_nivel_1",
              "colours fixed\n"
              "o=2 o=1 . . . . . . . o=4\n"
              "X   .   . . . . . . . .\n",
              c.mode);
    h.g().musica = c.musica;
    // Starts the chain above zero, so that its end shows as a change from 2 to 0.
    h.g().multiplier = 2;
    ASSERT_TRUE(shoot(h, 9, 0).ended);
    h.step();
    EXPECT_EQ(sound_actions(h, "snd_electricidad", "play"), c.musica == 1 ? 1 : 0);
    h.step(59);
    const int particles = h.world->particles().count(h.g().Sname1);
    const rt::InstanceId at_sixty = newest(h);
    EXPECT_TRUE(h.g().pulsado);
    h.step();
    // The unlock must not hang on a ball being struck; otherwise a strike with no target would
    // leave the game locked.
    EXPECT_FALSE(h.g().pulsado);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);
    EXPECT_EQ(h.count<brelvonda::multirayo>(), 0);
    EXPECT_EQ(h.world->particles().count(h.g().Sname1) - particles, 20);
    EXPECT_EQ(sound_actions(h, "snd_explosion", "play"), c.musica == 1 ? 1 : 0);
    EXPECT_EQ(!made_after<brelvonda::fondo_explosion>(h, at_sixty).empty(), c.flash);
    EXPECT_TRUE(made_after<brelvonda::puntos>(h, at_sixty).empty());
    EXPECT_EQ(field_text(*h.world, 1), "cb........\n");
    h.step(3);
    EXPECT_EQ(h.g().multiplier, 0) << "nothing fell: the chain ends";
  }
}

// --- Vertical bomb -----------------------------------------------------------------------------

TEST(Clearing, VerticalBombClearsItsColumnUpToTheTopRowButWormholesAndBases) {
  // Column 3 stacks a ball, a left base, a rock, a wormhole, a bomb and the ball that is hit. The
  // two balls in column 4 are neighbours that must be neither cleared nor dropped, and D and w are
  // the partners of the base and the wormhole.
  Harness h("room_nivel_1",
            "colours fixed\n"
            ". . . o=1 o=2 . . . w V\n"
            ". . . L   o=3 D . . . .\n"
            ". . . R   .   . . . . .\n"
            ". . . W   .   . . . . .\n"
            ". . . B   .   . . . . .\n"
            ". . . o=2 .   . . . . .\n");
  auto* bomb = h.world->first<brelvonda::bomba>();
  // Stops the bomb's animation on a known frame, since the debris is expected to carry the frame
  // of the piece it came from. The rock gets a different one, 3, to tell the two apart.
  bomb->image_speed = 0;
  bomb->image_index = 2;
  h.world->first<brelvonda::roca>()->image_index = 3;
  h.world->first<brelvonda::base_rayo_izquierda>()->set_alarm(0, -1);  // no beam
  const rt::InstanceId before = newest(h);
  const Hit hit = shoot(h, 9, 3);
  ASSERT_TRUE(hit.ended);

  // The text shows only balls: the base and the wormhole that survive in column 3 read as dots
  // too. That is why the other pieces are looked up by position below.
  EXPECT_EQ(field_text(*h.world, 6),
            "....c.....\n....d.....\n..........\n"
            "..........\n..........\n..........\n");
  for (const double y : {216.0, 120.0}) {
    EXPECT_EQ(h.world->at_point<brelvonda::bomba>(168, y), nullptr);
    EXPECT_EQ(h.world->at_point<brelvonda::roca>(168, y), nullptr);
  }
  EXPECT_NE(h.world->at_point<brelvonda::agujero_de_gusano1>(168, 168), nullptr);
  EXPECT_NE(h.world->at_point<brelvonda::base_rayo_izquierda>(168, 72), nullptr);
  EXPECT_EQ(h.count<brelvonda::base_rayo_derecha>(), 1);
  EXPECT_EQ(h.count<brelvonda::agujero_de_gusano2>(), 1);

  // Lowest first: the ball hit, the bomb, the rock, the top ball; each in its own frame.
  const auto popups = made_after<brelvonda::puntos>(h, before);
  const auto debris = made_after<brelvonda::trozo_bola>(h, before);
  ASSERT_EQ(popups.size(), 4u);
  ASSERT_EQ(debris.size(), 16u);
  // Rows 5, 4, 2 and 0, from the bottom up. Rows 3 and 1 are missing because the wormhole and the
  // base stay and give neither popup nor debris.
  const double ys[] = {264, 216, 120, 24}, frames[] = {2, 2, 3, 1};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(popups[k]->x, 168);
    EXPECT_EQ(popups[k]->y, ys[k]);
    // Each cleared cell leaves four pieces in a row in creation order, so popup k goes with pieces
    // 4k to 4k + 3. For k = 2 these are pieces 8 to 11, the rock's, at y = 120 with frame 3.
    for (std::size_t f = 4 * k; f < 4 * k + 4; ++f) {
      EXPECT_EQ(debris[f]->y, ys[k]);
      EXPECT_EQ(debris[f]->image_index, frames[k]);
    }
  }
  EXPECT_TRUE(made_after<brelvonda::bola>(h, before).empty()) << "nothing attaches";
  EXPECT_EQ(h.world->first<brelvonda::chequea_colisiones>()->alarm(0), -1) << "no match request";
  EXPECT_FALSE(h.g().pulsado);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);
  EXPECT_EQ(h.count<brelvonda::estela_abajo>(), 0);
  // Long enough for a sweep to show: after the multi-lightning's strike, the hanging ball is taken
  // on the very next step.
  h.step(5);
  EXPECT_EQ(field_text(*h.world, 2), "....c.....\n....d.....\n") << "nothing falls";
}

TEST(Clearing, VerticalBombShotAttachesAsAFrame19BallWhereItMeetsNoBall) {
  struct Case {
    const char* name;
    const char* layout;  // column 4 is shot; column 9 holds the vertical bomb
    int row;             // where the frame-19 ball attaches
  };
  const Case cases[] = {
      {"the top limit", ". . . . . . . . . V\n", 0},
      {"under a rock", ". . . . R . . . . V\n", 1},
      {"under a left base", ". . . . L . . D . V\n", 1},
      {"under a right base", ". L . . D . . . . V\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Where column 4 holds a base, its partner stands in another column. The shot is then in the
    // base's own column, where the beam does not take it, so it reaches the base.
    Harness h("room_nivel_1", std::string("colours fixed\n") + c.layout);
    const std::string before = field_text(*h.world, 1);
    ASSERT_TRUE(shoot(h, 9, 4).ended);
    const auto* ball = h.world->at_point<brelvonda::bola>(216, 24 + 48.0 * c.row);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->image_index, 19);
    EXPECT_FALSE(ball->is_vertical_bomb()) << "it shows the frame 19 of the ordinary look";
    EXPECT_EQ(h.count<brelvonda::trozo_bola>(), 0) << "nothing cleared";
    std::string after = before;
    after[9] = '.';  // collected
    // Only row 0 is compared, so the new ball appears in the text just for the top limit, as 't',
    // the letter of frame 19 counting from 'a' as 0. In the other cases it sits in row 1 and row 0
    // changes only by the collected piece.
    if (c.row == 0) after[4] = 't';
    EXPECT_EQ(field_text(*h.world, 1), after);
    // Collected again, it is a vertical-bomb shot once more.
    h.step(4);
    h.tap_column(4, 60);
    ASSERT_EQ(h.count<disparo>(), 1);
    EXPECT_EQ(h.world->first<disparo>()->image_index, 19);
  }
}

// --- Laser -------------------------------------------------------------------------------------

const char* const laser_field =
    "colours fixed\n"
    ". . . . . . . . . o=1\n"
    ". . . . . . . . . .\n"
    ". . . . . . . . . .\n"
    ". . L . . . D . . .\n";

TEST(Clearing, LaserMakesABeamEvery105StepsThatLives31) {
  Harness h("room_nivel_1", laser_field);
  std::vector<std::int64_t> beams;
  rt::InstanceId last = 0;
  // 330 steps reach the fourth beam, made at 316, and stop while it is still alive: by the first
  // beam's timing it goes at 346. The check after the loop relies on that.
  for (int i = 0; i < 330; ++i) {
    h.step();
    EXPECT_LE(h.count<brelvonda::rayo>(), 1);
    // A beam stays for many steps, so its id is compared with the last one seen to record it once,
    // on the step it appears.
    if (const auto* r = h.world->first<brelvonda::rayo>(); r && r->id() != last) {
      last = r->id();
      beams.push_back(h.world->now());
    }
    if (h.world->now() == 30 || h.world->now() == 31) {
      EXPECT_EQ(h.count<brelvonda::rayo>(), h.world->now() == 30 ? 1 : 0)
          << "a beam lives 31 steps";
    }
  }
  EXPECT_EQ(beams, (std::vector<std::int64_t>{1, 106, 211, 316}));

  // A beam whose base has gone removes itself.
  h.step(1);
  ASSERT_EQ(h.count<brelvonda::rayo>(), 1);
  h.world->destroy_all<brelvonda::base_rayo_derecha>();
  h.step();
  EXPECT_EQ(h.count<brelvonda::rayo>(), 0);
}

TEST(Clearing, LaserTakesAShotOnlyWhileStrongAndOnlyStrictlyBetweenTheBases) {
  // One shot against the beam. The two alfa values 0.3401 and 0.3399 close in on the strength,
  // about 0.34, below which the beam lets a shot pass. Row 0 means the shot flew on to the top,
  // and row 4 that it stopped under a base in row 3.
  struct Case {
    const char* name;
    int column;
    double alfa;     // the beam's alfa on the step the shot first crosses the row; < 0: no beam
    int attach_row;  // -1: the beam took the shot
  };
  const Case cases[] = {
      {"strong beam between the bases", 4, 0.3401, -1},
      {"fading beam", 4, 0.3399, 0},
      {"no beam", 4, -1, 0},
      {"left base's own column", 2, 1, 4},
      {"right base's own column", 6, 1, 4},
      {"outside the span", 8, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h("room_nivel_1", laser_field);
    h.step(40);  // the first beam is gone
    // Disarms the base that makes the beams. The next would come at step 106, which could fall
    // within the collecting and the flight and upset the chosen alfa.
    h.world->first<brelvonda::base_rayo_izquierda>()->set_alarm(0, -1);
    const rt::InstanceId bar = h.world->first<brelvonda::barra>()->id();
    const rt::InstanceId before = newest(h);
    int particles = 0;
    const Hit hit = shoot(h, 9, c.column, [&](disparo& s) {
      // The beam comes on just before the shot's box first holds the centre of the bases' row.
      const double next = s.y + s.vspeed;
      // The bases' row has its centre at y = 168, so the shot's next position must lie within 24
      // of it, above 144 and up to 192.
      if (c.alfa < 0 || !s.flying() || next > 192 || next <= 144) return;
      // The shot may spend more than one step in that window; the first beam is left to fade
      // instead of being joined by another.
      if (h.count<brelvonda::rayo>() > 0) return;
      // The beam loses 1/30 of alfa in the step before it meets the shot, so that much is added
      // here: created at about 0.3734, it stands at 0.3401 when tested.
      h.world->create<brelvonda::rayo>(0, 0).alfa = c.alfa + 1.0 / 30;
      particles = h.world->particles().count(h.g().Sname1);
    });
    ASSERT_TRUE(hit.ended);
    const auto penalties = made_after<brelvonda::puntos_negativos>(h, before);
    const auto debris = made_after<brelvonda::trozo_bola>(h, before);
    if (c.attach_row < 0) {
      EXPECT_TRUE(made_after<brelvonda::bola>(h, before).empty());
      ASSERT_EQ(penalties.size(), 1u);
      EXPECT_EQ(penalties[0]->x, hit.x);
      EXPECT_EQ(penalties[0]->y, hit.y);
      EXPECT_EQ(h.world->particles().count(h.g().Sname1) - particles, 20);
      ASSERT_EQ(debris.size(), 4u);
      for (const auto* t : debris) {
        EXPECT_EQ(t->x, hit.x);
        EXPECT_EQ(t->y, hit.y);
        EXPECT_EQ(t->image_index, 1);
      }
      EXPECT_EQ(h.count<brelvonda::estela_abajo>(), 0);
      EXPECT_FALSE(h.g().pulsado);
      EXPECT_EQ(h.g().turno, brelvonda::Turn::collect);
      const auto* new_bar = h.world->first<brelvonda::barra>();
      // Losing a shot to the beam replaces the bar with a new instance, so the ids are compared; a
      // shot that attaches keeps the old one.
      EXPECT_NE(new_bar->id(), bar);
      EXPECT_EQ(new_bar->alarm(0), 1);
    } else {
      EXPECT_TRUE(penalties.empty());
      EXPECT_TRUE(debris.empty());
      // The shot keeps its colour, 1, when it attaches.
      EXPECT_EQ(ball_at(*h.world, c.column, c.attach_row), 1);
      EXPECT_EQ(h.world->first<brelvonda::barra>()->id(), bar);
    }
  }
}

}  // namespace
