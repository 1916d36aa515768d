// Wormholes and the spring: the shot is sent on or sent back, the player keeps the piece, and
// the screen flashes by the rules of each passage.
#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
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
#include "fx/fondo_explosion.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"

namespace {

using namespace testing_game;
using brelvonda::bola_cayendo;
using brelvonda::disparo;

// Collect from column `from`, then tap column `to` to launch; the shot is in flight after this.
void launch(Harness& h, int from, int to) {
  h.tap_column(from, 60);
  // A failed ASSERT leaves just this helper, not the test that called it, so the calling test goes
  // on with its own checks.
  ASSERT_EQ(h.count<disparo>(), 1);
  // Columns are 48 wide with their centre at 24, so column 0 is tapped at x 24 and column 5 at x
  // 264, where the tests put the partner.
  h.press(24 + 48.0 * to, 300);
}

// Step until the piece, once on its way, is back in the launcher as a resting shot.
bool back_in_launcher(Harness& h, int limit = 80) {
  // Latched once the piece has been seen moving. Without it, a shot that still rests in the
  // launcher before its flight would count as one that had come back.
  bool away = false;
  for (int i = 0; i < limit; ++i) {
    const disparo* s = h.world->first<disparo>();
    const bool falling = h.count<bola_cayendo>() > 0;
    away = away || falling || (s && s->flying());
    if (away && s && !s->flying() && !falling) return true;
    h.step();
  }
  // The state is looked at before each step, so what the last step leads to is not seen. A test
  // with a longer path has to pass a larger limit.
  return false;
}

TEST(Wormholes, AnOpenPassagePutsTheShotOneRowAboveThePartnerWithItsSpeed) {
  for (const char* piece : {"o=1", "V"}) {
    SCOPED_TRACE(piece);
    Harness h("room_nivel_1", std::string("colours fixed\n") + ". . . . . . . . . " + piece +
                                  "\n. . . . . . . . . .\nW . . . . w . . . .\n");
    launch(h, 9, 0);
    // Kept from before the passage, because the frame is what identifies the piece when it comes
    // out and when it is placed.
    const double frame = h.world->first<disparo>()->image_index;
    const disparo* shot = nullptr;
    // The shot is looked up again after each step, since it may be gone by then. Stopping on the
    // very step its x becomes 264 lets the checks below see the exit position before the flight
    // moves it on.
    for (int i = 0; i < 60; ++i) {
      h.step();
      shot = h.world->first<disparo>();
      if (!shot || shot->x == 264) break;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->x, 264);
    // Row centres are at 24 + 48 * row: the partner in row 2 is at 120, and the row above it at
    // 72.
    EXPECT_EQ(shot->y, 72);
    EXPECT_EQ(shot->vspeed, h.g().vel_disparo);
    EXPECT_EQ(shot->image_index, frame);
    const auto* trail = h.world->first<brelvonda::estela_abajo>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->visible);
    EXPECT_EQ(trail->x, 24) << "the trail goes on where it was";
    // A passage does not end the turn: pulsado stays set while the piece is under way.
    EXPECT_TRUE(h.g().pulsado);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);

    // The flight goes on up the partner's column to the top row.
    for (int i = 0; i < 10 && h.count<disparo>() > 0; ++i)
      h.step();
    EXPECT_EQ(h.count<disparo>(), 0);
    EXPECT_EQ(h.count<brelvonda::estela_abajo>(), 0);
    const auto* placed = h.world->at_point<brelvonda::bola>(264, 24);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->image_index, frame);
    // The checks above compare the frame with itself, so this one ties it to the layout: o=1 is
    // frame 1 and V is frame 19.
    EXPECT_EQ(frame, std::string(piece) == "V" ? 19 : 1);
  }
}

TEST(Wormholes, ABlockedPassageSendsThePieceBackToTheLauncher) {
  struct Case {
    const char* name;
    const char* column5;  // rows 0 and 1 above the partner
    bool partner_gone;
    double musica;
  };
  const Case cases[] = {
      {"a ball above the partner", "o=2 o=3", false, 1},
      {"a ball above the partner, sound off", "o=2 o=3", false, 0},
      {"the partner is gone", ". .", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string col5(c.column5);
    // The two cells of column5 are split at the space: "o=2 o=3" gives o=2 for row 0 and o=3 for
    // row 1, both above the partner in row 2.
    const std::string layout = std::string("colours fixed\n") + ". . . . . " +
                               col5.substr(0, col5.find(' ')) + " . . . o=4\n. . . . . " +
                               col5.substr(col5.find(' ') + 1) + " . . . .\nW . . . . w . . . .\n";
    Harness h("room_nivel_1", layout);
    h.g().musica = c.musica;
    // The cells above are empty in this case, so the missing partner is the one thing that can
    // block the passage.
    if (c.partner_gone) h.world->destroy_all<brelvonda::agujero_de_gusano2>();
    launch(h, 9, 0);
    // Taken after the collecting, when column 9 has already given up its ball, so the later
    // comparison shows that the blocked shot itself changed nothing.
    const std::string before = field_text(*h.world, 3);
    const rt::InstanceId made = newest(h);
    double last_y = 0;
    while (h.count<disparo>() > 0 && h.world->now() < 400) {
      // Read before the step, because the shot no longer exists after the step that turns it back.
      // The clock limit in the loop keeps a shot that never ends from hanging the test.
      last_y = h.world->first<disparo>()->y;
      h.step();
    }
    ASSERT_EQ(h.count<bola_cayendo>(), 1);
    const auto* falling = h.world->first<bola_cayendo>();
    EXPECT_EQ(falling->x, 24);
    EXPECT_EQ(falling->y, last_y - 36) << "made where the shot touched the wormhole";
    EXPECT_EQ(falling->vspeed, 36);
    EXPECT_EQ(falling->image_index, 4);
    EXPECT_EQ(h.count<brelvonda::estela_arriba>(), 0) << "no upper trail";
    EXPECT_EQ(h.count<brelvonda::estela_abajo>(), 0);
    EXPECT_EQ(sound_actions(h, "snd_agujero_de_gusano", "play"), c.musica == 1 ? 1 : 0);
    EXPECT_TRUE(h.g().pulsado);

    ASSERT_TRUE(back_in_launcher(h));
    const disparo* shot = h.world->first<disparo>();
    EXPECT_EQ(shot->x, 24);
    EXPECT_EQ(shot->image_index, 4);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);
    EXPECT_FALSE(h.g().pulsado);
    EXPECT_EQ(field_text(*h.world, 3), before);
    EXPECT_EQ(int(made_after<brelvonda::puntos>(h, made).size()), 0);
    EXPECT_EQ(int(made_after<brelvonda::puntos_negativos>(h, made).size()), 0);
  }
}

TEST(Wormholes, AFallingPiecePassesEvenWhenTheCellBelowThePartnerIsTaken) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            ".   . . . . . . . S .\n"
            ".   . . . . . . . . .\n"
            "W   . . . . w . . . .\n"
            "o=4 . . . . . . . . .\n");
  h.step(2);
  // Column 0 is where the piece will come out, so the player waits there.
  h.world->first<brelvonda::player>()->x = 24;
  // One step of 36 takes the piece from 60 to 96, the top edge of row 2, where the partner lies.
  // It comes out under the W at 120 + 48 = 168, a cell that already holds o=4.
  auto& falling = h.world->create<bola_cayendo>(264, 60);
  falling.image_index = 2;
  falling.vspeed = 36;
  auto& trail = h.world->create<brelvonda::estela_arriba>(264, 36);
  trail.vspeed = 36;
  // No tap started this fall, so the flag is set by hand as it would be in a real flight.
  h.g().pulsado = true;
  const rt::InstanceId made = newest(h);
  h.step();
  EXPECT_EQ(falling.x, 24);
  EXPECT_EQ(falling.y, 168);
  EXPECT_FALSE(trail.visible);
  EXPECT_EQ(trail.x, 264);
  // The S in the layout matters here: a shot's passage makes no flash while a spring is on the
  // field, but a falling piece's does.
  EXPECT_EQ(int(made_after<brelvonda::fondo_explosion>(h, made).size()), 1)
      << "this passage always flashes";
  ASSERT_TRUE(back_in_launcher(h));
  EXPECT_EQ(h.world->first<disparo>()->image_index, 2);
  // The ball in the exit cell is neither replaced nor moved by the piece that came out over it.
  EXPECT_EQ(ball_at(*h.world, 0, 3), 4);
}

TEST(Wormholes, ASpringSendsTheShotBackAsAFallingPieceWithAVisibleUpperTrail) {
  for (const double musica : {1.0, 0.0}) {
    SCOPED_TRACE(musica);
    Harness h("room_nivel_1",
              "colours fixed\n"
              ". . . . . . . . . o=3\n"
              ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
              ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
              ". . . . . . . . . .\n. . . . . . . . . .\n"
              "S . . . . . . . . .\n");
    h.g().musica = musica;
    launch(h, 9, 0);
    double last_y = 0;
    while (h.count<disparo>() > 0 && h.world->now() < 400) {
      last_y = h.world->first<disparo>()->y;
      h.step();
    }
    const double y = last_y - 36;
    ASSERT_EQ(h.count<bola_cayendo>(), 1);
    const auto* falling = h.world->first<bola_cayendo>();
    EXPECT_EQ(falling->x, 24);
    EXPECT_EQ(falling->y, y);
    EXPECT_EQ(falling->vspeed, 36);
    EXPECT_EQ(falling->image_index, 3);
    ASSERT_EQ(h.count<brelvonda::estela_arriba>(), 1);
    const auto* trail = h.world->first<brelvonda::estela_arriba>();
    EXPECT_EQ(trail->x, 24);
    // The upper trail starts 24, half a cell, above the piece and falls at the same speed of 36.
    EXPECT_EQ(trail->y, y - 24);
    EXPECT_TRUE(trail->visible);
    EXPECT_EQ(trail->vspeed, 36);
    EXPECT_EQ(trail->image_index, 3);
    EXPECT_EQ(trail->image_speed, 0);
    EXPECT_EQ(h.count<brelvonda::estela_abajo>(), 0);
    EXPECT_EQ(h.count<brelvonda::muelle>(), 1);
    EXPECT_EQ(sound_actions(h, "snd_disparar_o_recoger", "stop"), musica == 1 ? 1 : 0);
    EXPECT_EQ(sound_actions(h, "snd_muelle", "play"), musica == 1 ? 1 : 0);

    ASSERT_TRUE(back_in_launcher(h));
    EXPECT_EQ(h.world->first<disparo>()->image_index, 3);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);
    EXPECT_FALSE(h.g().pulsado);
    EXPECT_EQ(h.count<brelvonda::estela_arriba>(), 0);
  }
}

// What happened on each step of a flight, with "+flash" when a screen flash was made that step.
std::vector<std::string> flight_events(Harness& h) {
  std::vector<std::string> out;
  for (int i = 0; i < 120; ++i) {
    const disparo* s = h.world->first<disparo>();
    const bola_cayendo* f = h.world->first<bola_cayendo>();
    // Positions are copied before the step, since either instance may be destroyed during it.
    const double shot_x = s ? s->x.get() : -1, falling_x = f ? f->x.get() : -1;
    const bool shot_flying = s && s->flying(), had_falling = f != nullptr;
    const rt::InstanceId made = newest(h);
    h.step();
    s = h.world->first<disparo>();
    f = h.world->first<bola_cayendo>();
    std::string e;
    if (shot_flying && s && s->x != shot_x) e = "shot passes";
    if (shot_flying && !s && f) e = "shot turns back";
    // The piece must have existed before the step. Otherwise one just made by a spring would
    // differ from the placeholder -1 and be taken for a passage.
    if (had_falling && f && f->x != falling_x) e = "piece passes";
    const bool flash = int(made_after<brelvonda::fondo_explosion>(h, made).size()) > 0;
    // Quiet steps leave no entry, while a flash without a passage is kept as a bare "+flash", so
    // an unexpected flash makes the comparison fail.
    if (!e.empty() || flash) out.push_back(e + (flash ? "+flash" : ""));
    // Stops when the piece comes to rest after moving; a shot resting before its launch does not
    // end the loop.
    if (s && !s->flying() && !f && (shot_flying || had_falling)) break;
  }
  return out;
}

TEST(Wormholes, FlashRules) {
  struct Case {
    const char* name;
    const char* layout;
    int column;
    std::vector<std::string> events;
  };
  // In the third case the shot enters at row 3 of column 0, leaves at row 2 of column 5 and meets
  // the spring in row 1. It then falls back into the partner in row 3 and returns to column 0.
  const Case cases[] = {
      {"a shot's passage without a spring",
       ". . . . . . . . . o=1\n. . . . . . . . . .\nW . . . . w . . . .\n",
       0,
       {"shot passes+flash"}},
      {"a shot's passage with a spring elsewhere",
       ". . . . . . . . S o=1\n. . . . . . . . . .\nW . . . . w . . . .\n",
       0,
       {"shot passes"}},
      {"through the pair, back from a spring and through the pair again",
       ". . . . . . . . . o=1\n. . . . . S . . . .\n. . . . . . . . . .\n"
       "W . . . . w . . . .\n",
       0,
       {"shot passes", "shot turns back", "piece passes+flash"}},
      {"a spring without wormholes",
       ". . . . . . . . . o=1\nS . . . . . . . . .\n",
       0,
       {"shot turns back+flash"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h("room_nivel_1", std::string("colours fixed\n") + c.layout);
    launch(h, 9, c.column);
    EXPECT_EQ(flight_events(h), c.events);
  }
}

// One row above a partner in row 0 is 24 - 48 = -24, outside the field.
TEST(Wormholes, APartnerOnTheTopRowSendsTheShotAboveTheFieldAndItComesBack) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            ". . . . . w . . . o=1\n"
            ". . . . . . . . . .\n"
            ". . . . . . . . . .\n"
            "W . . . . . . . . .\n");
  launch(h, 9, 0);
  ASSERT_TRUE(back_in_launcher(h, 120));
  EXPECT_EQ(h.world->first<disparo>()->x, 24);
  EXPECT_EQ(h.world->first<disparo>()->image_index, 1);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);
  EXPECT_FALSE(h.g().pulsado);
  // The layout's single ball was collected for the shot, so any ball counted here would be the
  // shot wrongly placed.
  EXPECT_EQ(h.count<brelvonda::bola>(), 0) << "no ball was put on the wormhole";
}

}  // namespace
