// The flow between screens: menu, tutorial, level select, adverts and the back key.
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "harness.hpp"
#include "levels/cartel_bonus.hpp"
#include "levels/cartel_game_completed.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"
#include "levels/cartel_select_level.hpp"
#include "menus/menu.hpp"
#include "menus/tutorial.hpp"

namespace {

using namespace testing_game;

// Points the tests touch to hit the two play buttons of the menu.
constexpr double relax_x = 240, relax_y = 420, arcade_x = 240, arcade_y = 530;

// The key is down for one step only: Harness::step gives the input to its first step and empty
// frames to the rest.
void back(Harness& h) {
  rt::InputFrame f;
  f.back = true;
  h.step(1, f);
}

TEST(Menu, FirstPressOfEitherPlayButtonStoresHelpedAndOpensTheTutorialInRelax) {
  for (const double button_y : {relax_y, arcade_y}) {
    // A new Harness for each button starts with empty storage, so each button in turn gets the
    // first press; with shared files the second round would find helped1 already stored.
    Harness h;
    ASSERT_EQ(h.world->room_name(), "room_menu");
    h.press(relax_x, button_y);
    EXPECT_EQ(h.world->room_name(), "room_help1") << button_y;
    EXPECT_EQ(h.g().mode, brelvonda::Mode::relax) << button_y;
    EXPECT_NE(h.storage.files["brelvonda.ini"].find("helped1=1"), std::string::npos);
    back(h);
    EXPECT_EQ(h.world->room_name(), "room_menu");
    // With helped1 now stored, the same arcade button leads to the level select and sets its own
    // mode, where the first press had set relax.
    h.press(arcade_x, arcade_y);
    EXPECT_EQ(h.world->room_name(), "room_select_level");
    EXPECT_EQ(h.g().mode, brelvonda::Mode::arcade);
  }
}

TEST(Menu, SoundToggleStoresEachPressAndBackKeyEndsTheGameFromTheMenu) {
  Harness h;
  h.press(180, 660);
  EXPECT_EQ(h.g().musica, 0);
  EXPECT_EQ(h.world->first<brelvonda::btn_musica>()->image_index, 1);
  h.press(180, 660);
  EXPECT_EQ(h.g().musica, 1);
  EXPECT_EQ(h.world->first<brelvonda::btn_musica>()->image_index, 0);
  // The saves are gathered from the trace in order, so a press that failed to store shows up even
  // when the last stored value is right.
  std::vector<double> stored;
  for (const auto& e : h.trace_events("save")) {
    if (e["key"] == "musica") stored.push_back(e["value"]);
  }
  EXPECT_EQ(stored, (std::vector<double>{0, 1}));
  back(h);
  EXPECT_TRUE(h.world->ended());
  EXPECT_EQ(h.trace_events("end").size(), 1u);
}

TEST(Menu, BackKeyElsewhereOpensTheMenu) {
  for (const char* room : {"room_select_level", "room_nivel_3", "room_help1"}) {
    Harness h(room);
    h.step(3);
    back(h);
    EXPECT_EQ(h.world->room_name(), "room_menu") << room;
    EXPECT_FALSE(h.world->ended());
  }
}

TEST(Tutorial, GuidedCollectAndShotMakeARunWorth3000ThenTheMenu) {
  Harness h;
  h.press(relax_x, relax_y);
  ASSERT_EQ(h.world->room_name(), "room_help1");
  // Before the sign is fully shown, and in any other column, a tap does nothing.
  h.step(60);
  // Column 6, since 24 + 48 * 6 = 312, is the one the first sign accepts; x 24 is column 0.
  h.press(312, 300);
  EXPECT_FALSE(h.g().pulsado);
  h.press(24, 300);
  EXPECT_FALSE(h.g().pulsado);
  // Each press is a step too, so the next tap comes after 60 + 2 + 40 = 102 steps.
  h.step(40);
  h.press(312, 300);
  EXPECT_TRUE(h.g().pulsado);
  h.step(20);
  h.press(168, 300);  // the second sign is not fully shown yet
  EXPECT_EQ(h.count<brelvonda::tactil_help_2>(), 1);
  h.step(100);
  ASSERT_EQ(h.count<brelvonda::disparo>(), 1);
  h.press(168, 300);
  EXPECT_EQ(h.count<brelvonda::tactil_help_2>(), 0);
  h.step(200);
  EXPECT_EQ(h.g().score, 3000);
  ASSERT_EQ(h.count<brelvonda::cartel_level_completed>(), 1);
  EXPECT_EQ(h.g().nivel_relax, 2);  // the tutorial runs in relax mode
  EXPECT_EQ(h.g().nivel_arcade, 1);
  h.step(300);
  h.press(240, 400);
  h.step();
  EXPECT_EQ(h.world->room_name(), "room_menu");
}

// The rows with mode 1.5 keep the two counters apart: arcade 4 with relax 1 rests at 520 yet opens
// level 1, so the height comes from the arcade counter and the level from the counter of the mode
// in play.
TEST(SelectPanel, RestingHeightFollowsArcadeProgressAndAPressAtRestOpensTheLevel) {
  struct Case {
    double mode, arcade, relax;
    double rest_y;
    const char* opens;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, 320, "room_nivel_1"},
      {1.5, 4, 1, 520, "room_nivel_1"},
      {1.5, 1, 4, 320, "room_nivel_4"},
      {1, 44, 1, 520, "room_nivel_44"},
  };
  for (const auto& c : cases) {
    Harness h("room_menu");
    // Mode and counters are set while still in the menu, so they are in place before the panel's
    // room opens.
    h.g().mode = brelvonda::mode_with_value(c.mode);
    h.g().nivel_arcade = c.arcade;
    h.g().nivel_relax = c.relax;
    h.world->goto_room("room_select_level");
    h.step();
    const auto* panel = h.world->first<brelvonda::cartel_select_level>();
    ASSERT_NE(panel, nullptr);
    h.press(240, 400);  // while sliding: ignored
    EXPECT_EQ(h.world->room_name(), "room_select_level");
    h.step(30);
    // The pointer taken before the slide is still good here because the early press did not change
    // the room.
    EXPECT_EQ(panel->x, 240);
    EXPECT_EQ(panel->y, c.rest_y);
    h.press(240, 400);
    h.step();
    EXPECT_EQ(h.world->room_name(), c.opens);
  }
}

TEST(SelectPanel, ALevelCounterOutsideTheTableDoesNothing) {
  Harness h("room_menu");
  h.g().mode = brelvonda::Mode::arcade;
  // 1234 is a marker: if the room wrote a target score for level 51, the value would differ after
  // the 40 steps.
  h.g().nivel_arcade = 51;
  h.g().puntos_sig_nivel = 1234;
  h.world->goto_room("room_select_level");
  h.step(40);
  EXPECT_EQ(h.g().puntos_sig_nivel, 1234);
  h.press(240, 400);
  h.step();
  EXPECT_EQ(h.world->room_name(), "room_select_level");
}

// Counts of the advert calls in the trace.
int ad_calls(const Harness& h, const std::string& action) {
  int n = 0;
  for (const auto& e : h.trace_events("ad"))
    n += e["action"] == action ? 1 : 0;
  return n;
}

TEST(Adverts, ALevelAsksForALoad240StepsInAndThePanelShowsItOnlyWhereAllowed) {
  Harness h("room_nivel_3");
  h.step(239);
  EXPECT_EQ(ad_calls(h, "load"), 0);
  h.step();
  EXPECT_EQ(ad_calls(h, "load"), 1);
  h.step(500);
  EXPECT_EQ(ad_calls(h, "load"), 1);  // never twice
  EXPECT_TRUE(h.g().loaded);          // the listener heard the notification
  struct Case {
    double arcade;
    bool shown;
  };
  // Total of show calls up to the previous case. A case that shows an advert raises the total by
  // one, and one that doesn't leaves it as it was.
  int shows = 0;
  for (const Case c : {Case{1, false}, Case{2, false}, Case{4, false}, Case{44, false},
                       Case{3, true}, Case{5, true}}) {
    // Each case begins with an advert loaded (a level asked for one 240 steps in).
    h.world->goto_room("room_nivel_7");
    // Well past the 240 steps at which the load is asked for.
    h.step(400);
    // Set after the level has run and before the room changes, so the panel opens with this case's
    // counter.
    h.g().nivel_arcade = c.arcade;
    h.world->goto_room("room_select_level");
    h.step(2);
    const int now = ad_calls(h, "show");
    EXPECT_EQ(now - shows, c.shown ? 1 : 0) << c.arcade;
    shows = now;
  }
}

}  // namespace
