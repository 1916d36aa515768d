// Playing with keys, choosing any level reached, and a best for every level: the level-select
// panel's arrows, swipe and keys, an earlier level won again, the bests kept per level and mode,
// and a game played from the keys alone that runs exactly as the same game played with touches.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bot/hint.hpp"
#include "core/progress.hpp"
#include "field/bomba.hpp"
#include "field/player.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"
#include "levels/cartel_select_level.hpp"
#include "menus/controls.hpp"
#include "menus/menu.hpp"
#include "menus/shell.hpp"
#include "platform/ini.hpp"

namespace {

using namespace testing_game;
using brelvonda::cartel_select_level;

namespace fs = std::filesystem;

// A game whose saved progress is given, opened on a room.
struct Saved {
  rt::MemoryStorage files;
  std::unique_ptr<Harness> h;
  Saved(const std::string& ini, const std::string& room, double mode = 1) {
    files.files["brelvonda.ini"] = "[data]\nhelped1=1\n" + ini;
    h = std::make_unique<Harness>(room, "", mode, 7, &files);
  }
  Harness& operator*() { return *h; }
  Harness* operator->() { return h.get(); }
  const std::string& ini() { return files.files["brelvonda.ini"]; }
};

cartel_select_level& panel(Harness& h) {
  return *h.world->first<cartel_select_level>();
}

void key(Harness& h, rt::Key k) {
  rt::InputFrame f;
  f.keys.push_back(k);
  h.step(1, f);
}

// A finger that goes down at (x0, y), slides to x1 over a few steps and lifts.
void swipe(Harness& h, double x0, double x1, double y) {
  rt::InputFrame down;
  down.pressed.push_back({x0, y});
  down.held.push_back({x0, y});
  down.pointer = true;
  h.step(1, down);
  for (int i = 1; i <= 4; ++i) {
    rt::InputFrame f;
    f.held.push_back({x0 + (x1 - x0) * i / 4, y});
    f.pointer = true;
    h.step(1, f);
  }
  h.step();  // lifted
}

// The level number's row on the panel at rest at 320, and its two arrows.
constexpr double number_y = 320 + 175, left_arrow_x = 90, right_arrow_x = 390;

TEST(SelectLevel, ArrowsSwipesAndKeysStepBetweenLevelOneAndTheLevelReached) {
  struct Case {
    const char* how;
    void (*down)(Harness&);
    void (*up)(Harness&);
  };
  const Case cases[] = {
      {"arrows", [](Harness& h) { h.press(left_arrow_x, number_y); },
       [](Harness& h) { h.press(right_arrow_x, number_y); }},
      {"swipe", [](Harness& h) { swipe(h, 160, 300, number_y); },
       [](Harness& h) { swipe(h, 300, 160, number_y); }},
      {"keys",
       [](Harness& h) {
         key(h, rt::Key::left);  // the first key shows the focus only
         key(h, rt::Key::left);
       },
       [](Harness& h) { key(h, rt::Key::right); }},
  };
  for (const Case& c : cases) {
    Saved s("nivel_arcade=3\n", "room_select_level");
    s->step(31);
    EXPECT_EQ(panel(*s).shown(), 3) << c.how;
    c.down(*s);
    EXPECT_EQ(panel(*s).shown(), 2) << c.how;
    EXPECT_EQ(s->g().puntos_sig_nivel, 50000) << c.how << ": the target of level 2";
    c.down(*s);
    c.down(*s);  // no level below 1
    EXPECT_EQ(panel(*s).shown(), 1) << c.how;
    c.up(*s);
    c.up(*s);
    c.up(*s);  // nor above the level reached
    EXPECT_EQ(panel(*s).shown(), 3) << c.how;
    EXPECT_EQ(s->world->room_name(), "room_select_level") << c.how << ": stepping plays nothing";
    EXPECT_EQ(s->g().nivel_arcade, 3) << c.how;
  }
}

TEST(SelectLevel, ATapStillPlaysTheLevelShownAndTheRowWithoutAnArrowIsATap) {
  // At the level reached there is no arrow up: a tap where it would be plays, once lifted.
  Saved s("nivel_arcade=3\n", "room_select_level");
  s->step(31);
  s->press(right_arrow_x, number_y);
  EXPECT_EQ(s->world->room_name(), "room_select_level");
  s->step();
  EXPECT_EQ(s->world->room_name(), "room_nivel_3");
  EXPECT_FALSE(s->g().replay_level.has_value());
  // Elsewhere on the panel a press plays at once, as ever; an earlier level is a replay.
  Saved t("nivel_arcade=3\n", "room_select_level");
  t->step(31);
  t->press(left_arrow_x, number_y);
  t->press(240, 400);
  EXPECT_EQ(t->world->room_name(), "room_nivel_2");
  EXPECT_EQ(t->g().replay_level, 2);
  EXPECT_EQ(t->g().mi, 1);  // the colours of level 2
}

TEST(SelectLevel, AnEarlierLevelShowsItsOwnNewPieceCardAndGoingBackUpShowsTheOpeningOne) {
  Saved s("nivel_arcade=5\n", "room_select_level");
  s->step(31);
  EXPECT_EQ(s->count<brelvonda::item_bomba>(), 0);
  s->press(left_arrow_x, number_y);  // level 4 brings in the bomb
  s->step(30);
  EXPECT_EQ(s->count<brelvonda::item_bomba>(), 1);
  EXPECT_EQ(s->count<brelvonda::bomba>(), 1);
  EXPECT_DOUBLE_EQ(panel(*s).y, 520);
  s->press(left_arrow_x, 520 + 175);  // level 3: no card
  s->step(30);
  EXPECT_EQ(s->count<brelvonda::item_bomba>(), 0);
  EXPECT_EQ(s->count<brelvonda::bomba>(), 0);
  EXPECT_DOUBLE_EQ(panel(*s).y, 320);
  // In relax mode the level reached shows the card of the arcade progress, as it opened.
  Saved r("nivel_arcade=4\nnivel_relax=6\n", "room_select_level", 1.5);
  r->step(31);
  EXPECT_EQ(r->count<brelvonda::item_bomba>(), 1);
  r->press(left_arrow_x, 520 + 175);  // relax level 5
  r->step(30);
  EXPECT_EQ(r->count<brelvonda::item_bomba>(), 0);
  r->press(right_arrow_x, 320 + 175);  // back on 6
  r->step(30);
  EXPECT_EQ(r->count<brelvonda::item_bomba>(), 1);
  EXPECT_EQ(panel(*r).shown(), 6);
}

// Win the level of the room now: the target reached with a chain running (so that the bonus
// rows are worth something), the bonus counted and landed.
void win(Harness& h) {
  h.step(2);
  h.g().multiplier = 2;
  h.g().score = h.g().puntos_sig_nivel.value();
  h.step(400);
  ASSERT_EQ(h.count<brelvonda::cartel_level_completed>(), 1);
}

TEST(Progress, AnEarlierLevelWonKeepsItsBestAndLeavesTheLevelReached) {
  Saved s("nivel_arcade=3\n", "room_select_level");
  s->step(31);
  s->press(left_arrow_x, number_y);
  s->press(240, 400);
  ASSERT_EQ(s->world->room_name(), "room_nivel_2");
  win(*s);
  EXPECT_EQ(s->g().nivel_arcade, 3);
  EXPECT_NE(s.ini().find("nivel_arcade=3"), std::string::npos) << s.ini();
  EXPECT_NE(s.ini().find("best_arcade_2="), std::string::npos) << s.ini();
  EXPECT_TRUE(s->world->first<brelvonda::cartel_level_completed>()->new_best());
  // Back on the panel, it opens on the level reached.
  s->step(5);
  s->press(240, 300);
  s->step(40);
  EXPECT_EQ(s->world->room_name(), "room_select_level");
  EXPECT_EQ(panel(*s).shown(), 3);
  // Winning the level reached raises it, as ever.
  s->step(31);
  s->press(240, 400);
  ASSERT_EQ(s->world->room_name(), "room_nivel_3");
  win(*s);
  EXPECT_EQ(s->g().nivel_arcade, 4);
}

// Fail the level of the room now and hold on its panel: back on the level select.
void fail_and_hold(Harness& h) {
  h.step(2);
  brelvonda::hooks(*h.world).fail_level(*h.world);
  h.step(40);
  rt::InputFrame held;
  held.held.push_back({240, 400});
  h.step(1, held);
  h.step(2);
  ASSERT_EQ(h.world->room_name(), "room_select_level");
}

// "Hold to try again": the panel opens on the level that failed, an earlier one or the one
// reached, and a tap plays it again as it was played.
TEST(Progress, FailingAnyLevelChangesNoProgressAndOffersThatLevelAgain) {
  Saved s("nivel_arcade=3\nbest_arcade_2=51000\n", "room_select_level");
  s->step(31);
  s->press(left_arrow_x, number_y);
  s->press(240, 400);
  ASSERT_EQ(s->world->room_name(), "room_nivel_2");
  const std::string before = s.ini();
  fail_and_hold(*s);
  EXPECT_EQ(s.ini(), before);
  EXPECT_EQ(panel(*s).shown(), 2);
  s->step(31);
  s->press(240, 400);
  ASSERT_EQ(s->world->room_name(), "room_nivel_2");
  EXPECT_EQ(s->g().replay_level, 2) << "played again as an earlier level";
  EXPECT_EQ(s->g().nivel_arcade, 3);
  // Left for the menu instead, the replay is over: the panel opens on the level reached.
  s->world->goto_room("room_menu");
  s->step(150);
  s->press(240, 530);
  ASSERT_EQ(s->world->room_name(), "room_select_level");
  EXPECT_EQ(panel(*s).shown(), 3);
  // The level reached failed comes back as itself.
  s->step(31);
  s->press(240, 400);
  ASSERT_EQ(s->world->room_name(), "room_nivel_3");
  fail_and_hold(*s);
  EXPECT_EQ(panel(*s).shown(), 3);
  EXPECT_FALSE(s->g().replay_level.has_value());
}

TEST(Progress, BestsAreKeptPerLevelAndModeAndNeverLowered) {
  struct Case {
    double mode;
    const char* ini;
    const char* key;
    double kept;  // the best after the win
    bool new_best;
  };
  // The level's total is its target plus the bonus of its empty rows.
  const Case cases[] = {
      {1, "", "best_arcade_3", -1, true},
      {1.5, "best_arcade_3=999999\n", "best_relax_3", -1, true},
      {1, "best_arcade_3=999999\nbest_relax_3=5\n", "best_arcade_3", 999999, false},
  };
  for (const Case& c : cases) {
    Saved s(c.ini, "room_nivel_3", c.mode);
    win(*s);
    const double total = s->g().score;
    const double want = c.kept < 0 ? total : c.kept;
    EXPECT_GT(total, 60000) << "the bonus is in the total";
    EXPECT_NE(s.ini().find(std::string(c.key) + "=" + std::to_string(int(want))), std::string::npos)
        << s.ini();
    EXPECT_EQ(*s->g().best_of(3), want);
    EXPECT_EQ(s->world->first<brelvonda::cartel_level_completed>()->new_best(), c.new_best);
  }
}

// A level won with an assist (a slower timer or none at any moment of it, or a hint) keeps its
// total as the assisted best, apart: it never replaces nor lowers the mode's own best, and a win
// with no assist never touches the assisted one.
TEST(Progress, AnAssistedWinKeepsItsOwnBestApart) {
  enum class Assist { none, saved_speed, speed_in_level, hint };
  struct Case {
    const char* name;
    Assist assist;
    const char* ini;
    const char* raised;  // the key the win raises, or nullptr for none
    bool new_best;
  };
  const Case cases[] = {
      {"x1", Assist::none, "assisted_best_arcade_3=999999\n", "best_arcade_3", true},
      {"saved x2", Assist::saved_speed, "", "assisted_best_arcade_3", true},
      {"over a best", Assist::saved_speed, "best_arcade_3=5\n", "assisted_best_arcade_3", true},
      {"x4 a moment", Assist::speed_in_level, "", "assisted_best_arcade_3", true},
      {"hint", Assist::hint, "", "assisted_best_arcade_3", true},
      {"under its best", Assist::hint, "assisted_best_arcade_3=999999\n", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string ini = c.ini;
    if (c.assist == Assist::saved_speed) ini += "game_speed=2\n";
    Saved s(ini, "room_nivel_3");
    const rt::IniFile before(s.ini());
    s->g().hooks.hint = &bot::hint_for;
    s->step(5);
    EXPECT_EQ(s->g().assisted, c.assist == Assist::saved_speed);
    if (c.assist == Assist::speed_in_level) {
      // From the pause, x4 and back to x1 at once: the level had a slower timer all the same.
      ASSERT_TRUE(s->world->pause_from_frontend());
      s->step(1);
      s->press(240, 534);  // Settings
      s->press(408, 760);  // the second page
      s->press(288, 290);  // x4
      s->press(96, 290);   // x1
      EXPECT_EQ(s->g().game_speed, 1);
      brelvonda::shell_of(*s->world)->close_all(*s->world);
    }
    if (c.assist == Assist::hint) {
      rt::InputFrame ask;
      ask.keys.push_back(rt::Key::hint);
      s->step(1, ask);
      ASSERT_TRUE(s->dump()["overlay"].contains("hint"));
    }
    EXPECT_EQ(s->dump()["globals"].contains("assisted"), c.assist != Assist::none);
    win(*s);
    const double total = s->g().score;
    const rt::IniFile after(s.ini());
    for (const char* key : {"best_arcade_3", "assisted_best_arcade_3"}) {
      const bool raised = c.raised && std::string(key) == c.raised;
      EXPECT_EQ(after.read("data", key, 0), raised ? total : before.read("data", key, 0))
          << key << "\n"
          << s.ini();
    }
    // What the game holds is what the file holds.
    EXPECT_EQ(*s->g().best_of(3), after.read("data", "best_arcade_3", 0));
    EXPECT_EQ(*s->g().best_of(3, true), after.read("data", "assisted_best_arcade_3", 0));
    EXPECT_EQ(s->world->first<brelvonda::cartel_level_completed>()->new_best(), c.new_best);
  }
}

// Two copies on one folder, both started before either won, win the same level with different
// totals, the higher first: the lower one saved last must not lower the level's best, nor, with
// the timer at x2, its assisted best.
TEST(Progress, TwoCopiesWinningTheSameLevelKeepTheHigherBest) {
  for (const auto& [mode, assisted] :
       {std::pair{1.0, false}, std::pair{1.5, false}, std::pair{1.0, true}, std::pair{1.5, true}}) {
    SCOPED_TRACE(std::string(mode == 1 ? "arcade" : "relax") + (assisted ? " assisted" : ""));
    rt::MemoryStorage files;
    files.files["brelvonda.ini"] =
        std::string("[data]\nhelped1=1\nnivel_arcade=3\nnivel_relax=3\n") +
        (assisted ? "game_speed=2\n" : "");
    Harness high("room_nivel_3", "", mode, 7, &files), low("room_nivel_3", "", mode, 7, &files);
    for (auto [h, extra] : {std::pair{&high, 40000.0}, std::pair{&low, 0.0}}) {
      h->step(2);
      h->g().score = h->g().puntos_sig_nivel.value() + extra;
      h->step(400);
      ASSERT_EQ(h->count<brelvonda::cartel_level_completed>(), 1);
    }
    const double kept = *high.g().best_of(3, assisted);
    ASSERT_GT(kept, *low.g().best_of(3, assisted));
    const rt::IniFile file(files.files["brelvonda.ini"]);
    const std::string key =
        std::string(assisted ? "assisted_" : "") + (mode == 1 ? "best_arcade_3" : "best_relax_3");
    EXPECT_EQ(file.read("data", key, 0), kept) << files.files["brelvonda.ini"];
    // The trace and the file agree: the lower copy's save lines say what the merge kept.
    int said = 0;
    for (const auto& line : low.trace_events("save")) {
      if (line["key"] != key && line["key"] != "hscore") continue;
      ++said;
      EXPECT_EQ(line["value"], file.read("data", line["key"], -1)) << line.dump();
    }
    EXPECT_GE(said, 2);
  }
}

// Another copy's save (another tab's) brings the higher of each best, the assisted ones too, and
// lowers none.
TEST(Progress, AnotherCopysSaveRaisesEachBestAndLowersNone) {
  Saved s("best_arcade_3=500\nassisted_best_arcade_3=800\nassisted_best_relax_4=90\n", "room_menu");
  brelvonda::take_higher_progress(*s->world,
                                  "[data]\nbest_arcade_3=100\nassisted_best_arcade_3=900\n"
                                  "assisted_best_relax_4=70\nassisted_best_relax_5=60\n");
  const brelvonda::Globals& g = s->g();
  EXPECT_EQ(g.best_arcade[3], 500);
  EXPECT_EQ(g.assisted_best_arcade[3], 900);
  EXPECT_EQ(g.assisted_best_relax[4], 90);
  EXPECT_EQ(g.assisted_best_relax[5], 60);
  EXPECT_EQ(g.best_relax[5], 0) << "an assisted best is never the mode's own";
}

// The level-select panel's lines above the number: the mode's own best, the assisted one, or
// both, each drawn and each told apart.
TEST(Progress, ThePanelShowsTheAssistedBestApart) {
  const auto band = [](const char* ini) {
    Saved s(std::string("nivel_arcade=3\n") + ini, "room_select_level");
    s->step(31);
    s->press(left_arrow_x, number_y);
    const rt::Image frame = s->render();
    std::vector<rt::Pixel> pixels;
    for (int y = 320 + 50; y < 320 + 112; ++y)
      for (int x = 100; x < 380; ++x)
        pixels.push_back(frame.at(x, y));
    return pixels;
  };
  const auto differing = [](const std::vector<rt::Pixel>& a, const std::vector<rt::Pixel>& b) {
    int n = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
      n += a[k] != b[k];
    return n;
  };
  const auto none = band(""), own = band("best_arcade_2=64000\n"),
             assisted = band("assisted_best_arcade_2=64000\n"),
             both = band("best_arcade_2=64000\nassisted_best_arcade_2=64000\n");
  EXPECT_GT(differing(none, assisted), 200) << "the assisted best is not drawn";
  EXPECT_GT(differing(own, assisted), 200) << "the assisted best looks like the own";
  EXPECT_GT(differing(both, own), 200);
  EXPECT_GT(differing(both, assisted), 200);
}

TEST(Progress, ThePanelShowsTheBestOfTheLevelShown) {
  Saved s("nivel_arcade=3\nbest_arcade_2=64000\n", "room_select_level");
  s->step(31);
  s->press(left_arrow_x, number_y);
  const rt::Image with_best = s->render();
  s->press(right_arrow_x, number_y);
  const rt::Image without = s->render();
  // The best's line sits between the title and the number's plate.
  int differing = 0;
  for (int y = 320 + 70; y < 320 + 106; ++y) {
    for (int x = 100; x < 380; ++x)
      differing += with_best.at(x, y) != without.at(x, y);
  }
  EXPECT_GT(differing, 200);
}

TEST(Keys, TheMenuIsPlayedFromTheKeys) {
  Harness h;
  h.step(10);
  const auto on = [&h] {
    brelvonda::KeyTarget t;
    EXPECT_TRUE(brelvonda::focused(*h.world, t));
    return t.instance ? t.instance->kind_name() : t.button;
  };
  key(h, rt::Key::down);  // shows the focus on the first button, relax
  EXPECT_EQ(on(), "btn_play_relax");
  key(h, rt::Key::down);
  key(h, rt::Key::down);
  EXPECT_EQ(on(), "btn_musica");
  key(h, rt::Key::confirm);
  EXPECT_EQ(h.g().musica, 0);
  key(h, rt::Key::up);
  key(h, rt::Key::confirm);
  EXPECT_EQ(h.world->room_name(), "room_help1");
}

TEST(Keys, TheCursorMovesOverTheColumnsHidesAtATouchAndComesBackAtTheNextKey) {
  Harness h("room_nivel_1");
  h.step(5);
  const int start = brelvonda::cursor_column(*h.world);
  key(h, rt::Key::right);  // shows it where it is
  EXPECT_EQ(brelvonda::cursor_column(*h.world), start);
  EXPECT_TRUE(h.g().keys.shown);
  for (int i = 0; i < 12; ++i)
    key(h, rt::Key::left);
  EXPECT_EQ(brelvonda::cursor_column(*h.world), 0);
  key(h, rt::Key::right);
  key(h, rt::Key::right);
  key(h, rt::Key::confirm);  // collects from column 2 as a tap at its centre does
  h.step(40);
  EXPECT_DOUBLE_EQ(h.world->first<brelvonda::player>()->x, 24 + 48 * 2);
  h.press(400, 300);
  h.step(40);
  EXPECT_FALSE(h.g().keys.shown);
  key(h, rt::Key::right);  // only shows the cursor again, still on column 2
  EXPECT_TRUE(h.g().keys.shown);
  EXPECT_EQ(brelvonda::cursor_column(*h.world), 2);
  // The cursor is drawn: the lit column differs from the same frame without it.
  const rt::Image shown = h.render();
  h.g().keys.shown = false;
  const rt::Image hidden = h.render();
  int differing = 0;
  for (int y = 100; y < 600; y += 7)
    differing += shown.at(24 + 48 * 2, y) != hidden.at(24 + 48 * 2, y);
  EXPECT_GT(differing, 50);
}

// After the mouse the first key, Enter too, only shows the cursor; and over the field the focus
// ring stays off the room's pause button, for Enter taps the column, not the button.
TEST(Keys, TheFirstKeyAfterATouchShootsNothingAndThePauseButtonWearsNoRing) {
  Harness h("room_nivel_1");
  h.step(5);
  const double launcher_x = h.world->first<brelvonda::player>()->x;
  h.step(1, [] {
    rt::InputFrame moved;
    moved.pointer = true;  // the mouse moved over the window
    return moved;
  }());
  key(h, rt::Key::confirm);
  h.step(40);
  EXPECT_TRUE(h.g().keys.shown);
  EXPECT_FALSE(h.g().pulsado) << "the first key collected";
  EXPECT_DOUBLE_EQ(h.world->first<brelvonda::player>()->x, launcher_x);
  for (const brelvonda::KeyTarget& t : brelvonda::focus_targets(*h.world))
    EXPECT_NE(t.button, "pause") << "the pause button takes the focus over the field";
  h.render();
  EXPECT_EQ(brelvonda::shell_of(*h.world)->focus, -1) << "a ring on the pause button";
  key(h, rt::Key::confirm);  // now it taps the column under the cursor
  h.step(40);
  EXPECT_NE(h.world->first<brelvonda::player>()->x, launcher_x);
}

TEST(Keys, PauseOpensThePauseScreenWhoseButtonsTheKeysWalkAndPress) {
  Harness h("room_nivel_1");
  h.step(5);
  key(h, rt::Key::pause);
  brelvonda::Shell* shell = brelvonda::shell_of(*h.world);
  ASSERT_TRUE(shell && shell->top());
  EXPECT_STREQ(shell->top()->name(), "pause");
  EXPECT_TRUE(h.world->frozen());
  EXPECT_EQ(brelvonda::cursor_column(*h.world), -1) << "no cursor over a screen";
  EXPECT_EQ(shell->focus, 0) << "the screen's ring on its first button";
  key(h, rt::Key::down);
  key(h, rt::Key::down);  // Menu
  EXPECT_EQ(shell->focus, 2);
  key(h, rt::Key::up);
  key(h, rt::Key::up);  // Resume
  key(h, rt::Key::confirm);
  h.step();
  EXPECT_EQ(shell->top(), nullptr);
  EXPECT_FALSE(h.world->frozen());
  EXPECT_EQ(h.world->room_name(), "room_nivel_1");
}

// --- The driver: a game played from the keys alone --------------------------------------------

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The presses of a script as keys: a tap at a column's centre becomes the cursor sent to the
// left edge and moved over to it, then Confirm; a press on a button or a panel becomes Confirm,
// with Down first for the menu's arcade button (the second button, the first being relax).
std::string as_keys(const std::string& presses) {
  std::istringstream in(presses);
  std::ostringstream out;
  out << "1 key up\n";  // the first key only shows the cursor
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::string step, cmd;
    double x = 0, y = 0;
    if (!(w >> step >> cmd) || cmd != "press") {
      out << line << "\n";
      continue;
    }
    w >> x >> y;
    const double column = (x - 24) / 48;
    if (y == 300 && column == int(column)) {
      for (int i = 0; i < 9; ++i)
        out << step << " key left\n";
      for (int i = 0; i < int(column); ++i)
        out << step << " key right\n";
    } else if (x == 240 && y == 530) {
      out << step << " key down\n";
    }
    out << step << " key confirm\n";
  }
  return out.str();
}

TEST(Keys, TheTutorialAndALevelPlayedFromTheKeysMakeTheDumpsOfTouches) {
  // The recorded first game up to level 2: the tutorial, the menu, level 1 won, its panel
  // tapped, the level-select panel tapped.
  const fs::path rec = fs::path(BRELVONDA_SOURCE_DIR) / "tests/game/recordings/first_game.txt";
  std::istringstream in(read_all(rec));
  std::string presses;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (std::stoll(line) > 1970) break;
    presses += line + "\n";
  }
  presses += "1900 dump dump_1900.json\n";
  const fs::path dir = fs::temp_directory_path() / ("brelvonda_keys_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (const auto& [name, script] :
       {std::pair<std::string, std::string>{"touch", presses}, {"keys", as_keys(presses)}}) {
    fs::create_directories(dir / name);
    std::ofstream(dir / name / "script.txt") << script;
    const std::string cmd = "cd '" + (dir / name).string() + "' && '" + BRELVONDA_BINARY +
                            "' --headless --seed 42 --save-dir save --input script.txt" +
                            " --steps 2000 --dump end.json --trace trace.jsonl";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  for (const char* f :
       {"dump_600.json", "dump_1500.json", "dump_1900.json", "end.json", "trace.jsonl"}) {
    const std::string touch = read_all(dir / "touch" / f), keys = read_all(dir / "keys" / f);
    ASSERT_FALSE(touch.empty()) << f;
    EXPECT_TRUE(touch == keys) << f << " differs between the touches and the keys";
  }
  // Both played to level 2: the tutorial and level 1 were won.
  const auto end = nlohmann::json::parse(read_all(dir / "keys" / "end.json"));
  EXPECT_EQ(end["room"], "room_nivel_2");
  EXPECT_EQ(end["globals"]["nivel_arcade"], 2);
  fs::remove_all(dir);
}

}  // namespace
