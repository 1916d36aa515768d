// The shell around the rules: the pause screen, the settings, the level label and the danger
// warning. None of it may change what the rules do.
#include <gtest/gtest.h>
#include <algorithm>

#include "core/level_table.hpp"
#include "field/bola.hpp"
#include "field/player.hpp"
#include "field/tactil.hpp"
#include "harness.hpp"
#include "levels/init.hpp"
#include "menus/shell.hpp"

namespace {

using testing_game::Harness;

// The pause screen's buttons, top to bottom.
constexpr double resume_y = 300, restart_y = 378, menu_y = 456, settings_y = 534, sound_y = 612,
                 flashes_y = 690;

std::string screen_of(const Harness& h) {
  const auto d = h.dump();
  return d.contains("overlay") && d["overlay"].contains("screen")
             ? std::string(d["overlay"]["screen"])
             : "";
}

// What the frontends' pause control (or P) does: the game's pause screen, one frozen step shown.
void pause(Harness& h) {
  ASSERT_TRUE(h.world->pause_offered());
  ASSERT_TRUE(h.world->pause_from_frontend());
  h.step(1);
}

nlohmann::json without_overlay(nlohmann::json d) {
  d.erase("overlay");
  return d;
}

std::string saved(Harness& h) {
  return h.storage.files["brelvonda.ini"];
}

TEST(PauseScreen, NothingStepsWhilePausedAndResumeGoesOnFromThere) {
  Harness h("room_nivel_4");
  h.step(100);
  const auto before = h.dump();
  const std::size_t lines = h.trace.lines().size();
  pause(h);
  EXPECT_EQ(screen_of(h), "pause");
  EXPECT_TRUE(h.world->frozen());
  h.step(300);
  // The same world but for the screen over it: no step, no alarm, no sound, no trace line.
  EXPECT_EQ(without_overlay(h.dump()), before);
  EXPECT_EQ(h.trace.lines().size(), lines);
  h.press(240, resume_y);
  EXPECT_EQ(screen_of(h), "");
  EXPECT_FALSE(h.world->frozen());
  EXPECT_EQ(h.dump()["step"], 101) << "the tap on Resume lets the level take its next step";
}

// Every press inside the field belongs to its column: no control of the game stands on it. A
// grid every 8 pixels over the whole field, on a fresh level: each press moves the launcher to
// the column under it (the press is undone before the next, so the level stays fresh).
TEST(PauseScreen, EveryPressInsideTheFieldIsItsColumns) {
  Harness h("room_nivel_1");
  h.step(100);
  brelvonda::player* launcher = h.world->first<brelvonda::player>();
  std::vector<std::string> missed;
  for (double y = 4; y < 854; y += 8) {
    for (double x = 4; x < 480; x += 8) {
      h.press(x, y);
      const double column_centre = 24 + 48 * std::floor(x / 48);
      if (!h.g().pulsado || h.g().destx != column_centre || launcher->alarm(0) != 1) {
        missed.push_back("(" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")");
      }
      h.g().pulsado = false;
      h.g().destx.reset();
      launcher->set_alarm(0, -1);
    }
  }
  EXPECT_TRUE(missed.empty()) << missed.size() << " presses reached no column, the first at "
                              << (missed.empty() ? "" : missed.front());
  EXPECT_EQ(screen_of(h), "");
}

TEST(PauseScreen, ItsButtonsLeaveRestartAndSwitch) {
  struct Case {
    const char* what;
    double y;
    std::string room;  // where the game is afterwards
  };
  const Case cases[] = {
      {"restart", restart_y, "room_nivel_7"},
      {"menu", menu_y, "room_menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h("room_nivel_7");
    h.step(200);
    h.tap_column(3);
    const rt::InstanceId controller = h.world->first<brelvonda::init>()->id();
    pause(h);
    h.step(5);
    h.press(240, c.y);
    EXPECT_EQ(h.world->room_name(), c.room);
    EXPECT_FALSE(h.world->frozen());
    EXPECT_EQ(screen_of(h), "");
    if (c.room == "room_nivel_7") {
      // Played again from its start, its target loaded as the select panel loads it.
      ASSERT_NE(h.world->first<brelvonda::init>(), nullptr);
      EXPECT_NE(h.world->first<brelvonda::init>()->id(), controller);
      EXPECT_EQ(h.g().score, 0);
      EXPECT_FALSE(h.g().pulsado);
      EXPECT_EQ(h.g().puntos_sig_nivel, brelvonda::level_row(7)->target);
    }
  }
}

TEST(PauseScreen, SoundAndFewerFlashesAreSwitchedAndKept) {
  Harness h("room_nivel_2");
  h.step(30);
  pause(h);
  ASSERT_EQ(h.g().musica, 1);
  h.press(240, sound_y);
  EXPECT_EQ(h.g().musica, 0);
  EXPECT_NE(saved(h).find("musica=0"), std::string::npos);
  EXPECT_FALSE(h.world->reduced_flashes());
  h.press(240, flashes_y);
  h.step(1);
  EXPECT_TRUE(h.world->reduced_flashes());
  EXPECT_NE(saved(h).find("reduced_flashes=1"), std::string::npos);
  EXPECT_EQ(screen_of(h), "pause") << "a switch leaves the screen up";
}

TEST(PauseScreen, BackWhilePausedOpensTheMenuAsItDoesInALevel) {
  Harness h("room_nivel_3");
  h.step(50);
  pause(h);
  rt::InputFrame back;
  back.back = true;
  h.step(1, back);
  EXPECT_EQ(h.world->room_name(), "room_menu");
  EXPECT_FALSE(h.world->frozen());
}

TEST(PauseScreen, TheWindowGoingAwayOpensItOnlyWhereThereIsAGameToPause) {
  struct Case {
    const char* room;
    bool pauses;
  };
  for (const Case& c : {Case{"room_nivel_5", true}, Case{"room_help1", true},
                        Case{"room_select_level", false}, Case{"", false}}) {
    SCOPED_TRACE(c.room);
    Harness h(c.room);
    h.step(20);
    EXPECT_EQ(h.world->pause_from_frontend(), c.pauses);
    EXPECT_EQ(h.world->frozen(), c.pauses);
  }
}

TEST(PauseScreen, TheControlGoesOnceTheLevelIsOver) {
  Harness h("room_help1");
  h.step(100);
  EXPECT_TRUE(h.world->pause_offered());
  h.tap_column(6, 120);
  h.tap_column(3, 200);
  ASSERT_TRUE(brelvonda::level_completed(h.g().phase));
  EXPECT_FALSE(h.world->pause_offered()) << "a tap there is the level-end panel's";
}

TEST(Settings, FromTheMenuTheVolumesAreSetKeptAndReadBack) {
  rt::MemoryStorage files;
  {
    Harness h("", "", 1, 7, &files);
    h.step(150);
    h.press(60, 660);
    EXPECT_EQ(screen_of(h), "settings");
    // The play buttons under the screen take no tap.
    h.press(240, 420);
    h.step(2);
    EXPECT_EQ(h.world->room_name(), "room_menu");
    h.press(72, 250);  // music -
    h.press(72, 250);
    h.press(72, 350);   // effects -
    h.press(408, 350);  // effects +
    h.press(408, 350);  // effects + (stops at 100)
    EXPECT_EQ(h.g().music_volume, 80);
    EXPECT_EQ(h.g().effects_volume, 100);
    h.press(240, 760);  // back
    EXPECT_EQ(screen_of(h), "");
  }
  Harness again("", "", 1, 7, &files);
  EXPECT_EQ(again.g().music_volume, 80);
  EXPECT_EQ(again.g().effects_volume, 100);
}

TEST(Settings, HandEditedValuesComeBackInRange) {
  struct Case {
    const char* text;
    double music, effects, fewer;
  };
  const Case cases[] = {
      {"music_volume=250\neffects_volume=-4\nreduced_flashes=7\n", 100, 0, 1},
      {"music_volume=35.8\neffects_volume=0\nreduced_flashes=0\n", 35, 0, 0},
      {"", 100, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rt::MemoryStorage files;
    files.files["brelvonda.ini"] = std::string("[data]\n") + c.text;
    Harness h("", "", 1, 7, &files);
    EXPECT_EQ(h.g().music_volume, c.music);
    EXPECT_EQ(h.g().effects_volume, c.effects);
    EXPECT_EQ(h.g().reduced_flashes, c.fewer);
  }
}

TEST(Settings, OpenedFromThePauseTheLevelStaysFrozenUntilResume) {
  Harness h("room_nivel_6");
  h.step(40);
  const auto before = h.dump();
  pause(h);
  h.press(240, settings_y);
  EXPECT_EQ(screen_of(h), "settings");
  h.press(240, 520);  // how to play
  EXPECT_EQ(screen_of(h), "how_to_play");
  h.press(408, 760);  // the next card
  h.press(240, 760);  // back to the settings
  h.press(240, 760);  // back to the pause
  EXPECT_EQ(screen_of(h), "pause");
  EXPECT_TRUE(h.world->frozen());
  EXPECT_EQ(without_overlay(h.dump()), before);
}

// A column of alternating colours hanging down to row `rows - 1`.
std::string column_down_to(int rows) {
  std::string layout = "colours fixed\n";
  for (int r = 0; r < rows; ++r)
    layout += std::string(r % 2 ? "o=1" : "o=0") + " . . . . . . . . .\n";
  return layout;
}

bool danger(const Harness& h) {
  const auto d = h.dump();
  return d.contains("overlay") && d["overlay"].value("danger", false);
}

TEST(DangerWarning, StartsWithinTwoRowsOfTheLineRepeatsAndEnds) {
  struct Case {
    int rows;
    bool warned;
  };
  for (const Case& c : {Case{10, false}, Case{11, false}, Case{12, true}, Case{13, true}}) {
    SCOPED_TRACE(c.rows);
    Harness h("room_nivel_1", column_down_to(c.rows));
    h.step(3);
    EXPECT_EQ(danger(h), c.warned);
    EXPECT_EQ(testing_game::sound_actions(h, "snd_peligro", "play", 0), c.warned ? 1 : 0);
  }
  Harness h("room_nivel_1", column_down_to(12));
  h.step(brelvonda::DangerWarning::cue_every * 2 + 2);
  EXPECT_EQ(testing_game::sound_actions(h, "snd_peligro", "play", 0), 3)
      << "once at the start and every cue_every steps";
  // Collecting the lowest ball lifts the field clear of the warning.
  h.tap_column(0);
  EXPECT_FALSE(danger(h));
  const std::int64_t ended = h.world->now();
  h.step(brelvonda::DangerWarning::cue_every * 2);
  EXPECT_EQ(testing_game::sound_actions(h, "snd_peligro", "play", ended), 0);
}

// Whatever waits above the screen, the warning follows the lowest pieces: one made, moved or
// destroyed there between two steps, with nothing else in the field moving.
TEST(DangerWarning, FollowsTheLowestPiecesWhateverWaitsAboveTheScreen) {
  Harness h("room_nivel_1", column_down_to(10));
  for (int k = 0; k < 300; ++k)
    h.world->create<brelvonda::bola>(24 + 48.0 * (k % 10), -24 - 48.0 * (k / 10));
  h.step(3);
  EXPECT_FALSE(danger(h));
  auto& low = h.world->create<brelvonda::bola>(24 + 48.0 * 5, 24 + 48.0 * 12);
  h.step();
  EXPECT_TRUE(danger(h)) << "a piece made in the band";
  low.destroy();
  h.step();
  EXPECT_FALSE(danger(h)) << "the piece destroyed";
  rt::Instance* lowest = h.world->at_point<brelvonda::bola>(24, 24 + 48.0 * 9);
  ASSERT_NE(lowest, nullptr);
  lowest->y = 24 + 48.0 * 11;
  h.step();
  EXPECT_TRUE(danger(h)) << "a piece moved into the band";
  lowest->y = 24 + 48.0 * 10;
  h.step();
  EXPECT_FALSE(danger(h)) << "and out of it";
}

TEST(DangerWarning, SilentWithSoundOffAndNeverAChangeToTheRules) {
  const std::string layout = column_down_to(12);
  Harness warned("room_nivel_1", layout);
  Harness plain("room_nivel_1", layout);
  plain.world->set_layer(nullptr);
  for (int k = 0; k < 400; ++k) {
    warned.step();
    plain.step();
  }
  EXPECT_EQ(without_overlay(warned.dump()), plain.dump());

  rt::MemoryStorage files;
  files.files["brelvonda.ini"] = "[data]\nmusica=0\n";
  Harness quiet("room_nivel_1", layout, 1, 7, &files);
  quiet.step(200);
  EXPECT_TRUE(danger(quiet));
  EXPECT_EQ(testing_game::sound_actions(quiet, "snd_peligro", "play", 0), 0);
}

TEST(Hud, TheLevelAndTheModeAreShownBelowTheRedLine) {
  // The label's row is dark without it: some light pixels there are the words.
  const auto lit = [](const rt::Image& f) {
    int n = 0;
    for (int y = 696; y < 716; ++y)
      for (int x = 8; x < 200; ++x)
        if (rt::green_of(f.pixels[std::size_t(y) * 480 + std::size_t(x)]) > 0xB0) ++n;
    return n;
  };
  Harness level("room_nivel_12", "", 1.5);
  level.step(5);
  EXPECT_GT(lit(level.render()), 40);
  Harness menu("room_select_level");
  menu.step(5);
  EXPECT_EQ(lit(menu.render()), 0);
}

}  // namespace

namespace {

// The mean brightness of a column's strip between the signs and the launcher.
double column_light(const rt::Image& f, int column) {
  double sum = 0;
  int n = 0;
  for (int y = 540; y < 630; ++y)
    for (int x = 48 * column + 8; x < 48 * column + 40; ++x) {
      const rt::Pixel p = f.pixels[std::size_t(y) * 480 + std::size_t(x)];
      sum += rt::red_of(p) + rt::green_of(p) + rt::blue_of(p);
      ++n;
    }
  return sum / n;
}

TEST(TutorialCues, TheGlowAndTheArrowShowOnlyOnceTheZoneTakesTheTap) {
  Harness h("room_help1");
  h.step(40);
  const double dark = column_light(h.render(), 6);  // step 41: the first sign fades in
  h.step(47);
  const double still_dark = column_light(h.render(), 6);  // step 89, its alpha below 1
  const double lit = column_light(h.render(), 6);         // step 90: fully shown
  EXPECT_NEAR(still_dark, dark, 1);
  EXPECT_GT(lit, dark + 20);
  // The first tap; the second zone's glow waits for the second sign (105 steps later).
  h.press(312, 300);
  h.step(90);
  const double second_dark = column_light(h.render(), 3);
  h.step(20);
  const double second_lit = column_light(h.render(), 3);
  EXPECT_GT(second_lit, second_dark + 20);
  EXPECT_LT(second_dark, column_light(h.render(), 3) - 20);
}

// The settings' two code buttons, from the menu.
constexpr double code_y = 600, enter_y = 680, take_y = 600, back_y = 760;

void open_settings(Harness& h) {
  h.step(150);
  h.press(60, 660);
  ASSERT_EQ(screen_of(h), "settings");
}

void type(Harness& h, const std::string& text, int erase = 0, bool enter = false) {
  rt::InputFrame f;
  f.text = text;
  f.erase = erase;
  if (enter) f.keys.push_back(rt::Key::confirm);
  h.step(1, f);
}

std::string overlay(const Harness& h, const char* field) {
  const auto d = h.dump();
  return d.contains("overlay") && d["overlay"].contains(field) ? std::string(d["overlay"][field])
                                                               : "";
}

// The code a device shows for what its file holds.
std::string shown_code(const std::string& ini) {
  rt::MemoryStorage files;
  files.files["brelvonda.ini"] = ini;
  Harness h("", "", 1, 7, &files);
  open_settings(h);
  h.press(240, code_y);
  EXPECT_EQ(screen_of(h), "progress_code");
  const std::string code = overlay(h, "code");
  h.press(240, back_y);
  EXPECT_EQ(screen_of(h), "settings");
  return code;
}

TEST(ProgressCodeScreens, TheShownCodeTypedOnAFreshDeviceBringsItsLevelsAndHighScore) {
  const std::string code = shown_code("[data]\nnivel_arcade=12\nnivel_relax=5\nhscore=48210\n");
  ASSERT_EQ(code.size(), 13u) << code;
  rt::MemoryStorage files;
  {
    Harness h("", "", 1, 7, &files);
    open_settings(h);
    h.press(240, enter_y);
    EXPECT_EQ(screen_of(h), "enter_code");
    // Typed in two goes, lower case, a slip erased with Backspace (which closes nothing here).
    std::string lower;
    for (const char ch : code)
      lower += char(std::tolower(static_cast<unsigned char>(ch)));
    type(h, lower.substr(0, 6) + "x");
    type(h, "", 1);
    EXPECT_EQ(screen_of(h), "enter_code");
    type(h, lower.substr(6), 0, true);
    EXPECT_EQ(overlay(h, "entry"), lower);
    EXPECT_EQ(overlay(h, "answer"), "Code taken");
    EXPECT_EQ(h.g().nivel_arcade, 12);
    EXPECT_EQ(h.g().nivel_relax, 5);
    EXPECT_EQ(h.g().hscore, 48210);
  }
  Harness again("", "", 1, 7, &files);
  EXPECT_EQ(again.g().nivel_arcade, 12);
  EXPECT_EQ(again.g().nivel_relax, 5);
  EXPECT_EQ(again.g().hscore, 48210);
}

// Pixels outside the screens' panel (x 24 to 456) in rows y0 to y1 that are brighter than the
// dimmed room under it can be: what is written there runs off the panel.
int bright_outside_panel(const rt::Image& frame, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (x >= 24 && x < 456) continue;
      const rt::Pixel p = frame.at(x, y);
      n += std::max({rt::red_of(p), rt::green_of(p), rt::blue_of(p)}) > 160;
    }
  }
  return n;
}

// Every button of a screen has its rim where a press answers it (the rim is 0xE8C8A8).
void expect_buttons_drawn(Harness& h) {
  const rt::Image frame = h.render();
  brelvonda::Shell* shell = brelvonda::shell_of(*h.world);
  for (const brelvonda::Button& b : shell->buttons(*h.world)) {
    const rt::Pixel rim = frame.at(int(b.x - b.w / 2 + 1), int(b.y));
    EXPECT_NEAR(rt::red_of(rim), 0xA8, 8) << screen_of(h) << ": " << b.name << " not drawn";
    EXPECT_NEAR(rt::green_of(rim), 0xC8, 8) << screen_of(h) << ": " << b.name << " not drawn";
    EXPECT_NEAR(rt::blue_of(rim), 0xE8, 8) << screen_of(h) << ": " << b.name << " not drawn";
  }
}

// The screens under the settings: each button drawn where it answers, and nothing written runs
// off the panel: no card's title or picture, no entry however long it is typed, no answer.
TEST(SettingsScreens, ButtonsAreDrawnWhereTheyAnswerAndNoTextRunsOffThePanel) {
  Harness h;
  open_settings(h);
  h.press(240, 520);  // How to play
  ASSERT_EQ(screen_of(h), "how_to_play");
  for (int card = 1; card <= 5; ++card) {
    SCOPED_TRACE("card " + std::to_string(card));
    expect_buttons_drawn(h);
    EXPECT_EQ(bright_outside_panel(h.render(), 110, 810), 0) << "the card runs off the panel";
    h.press(408, back_y);  // the next card
  }
  h.press(240, back_y);
  h.press(240, code_y);
  ASSERT_EQ(screen_of(h), "progress_code");
  expect_buttons_drawn(h);
  h.press(240, back_y);
  h.press(240, enter_y);
  ASSERT_EQ(screen_of(h), "enter_code");
  expect_buttons_drawn(h);
  // Typed on and on, the entry keeps no more than a code shows: 11 symbols, 13 characters with
  // its two dashes; the entry stays on its plate.
  type(h, std::string(30, 'W'));
  EXPECT_EQ(overlay(h, "entry"), std::string(11, 'W'));
  type(h, "", 11);
  type(h, "2345-6789-ACFH-LRWY");
  EXPECT_EQ(overlay(h, "entry"), "2345-6789-ACF");
  EXPECT_EQ(bright_outside_panel(h.render(), 286, 374), 0) << "the entry runs off the screen";
  // The longest answer, wrapped on the panel.
  type(h, "", 13);
  type(h, "7CB2", 0, true);
  EXPECT_NE(overlay(h, "answer").find("\"B\" is no symbol"), std::string::npos);
  EXPECT_EQ(bright_outside_panel(h.render(), 440, 568), 0) << "the answer runs off the panel";
}

// The settings' second page: the game speed's four choices, the one in force lit, each kept in the
// saved file; the arrows turn the page either way.
TEST(Settings, TheSecondPageSetsTheGameSpeedAndKeepsIt) {
  constexpr double next_x = 408, previous_x = 72, speed_y = 290;
  struct Case {
    double x, speed;
    const char* name;
  };
  const Case cases[] = {
      {192, 2, "speed2"}, {288, 4, "speed4"}, {384, 0, "speed_off"}, {96, 1, "speed1"}};
  rt::MemoryStorage files;
  files.files["brelvonda.ini"] = "[data]\ngame_speed=4\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    {
      Harness h("", "", 1, 7, &files);
      open_settings(h);
      EXPECT_EQ(h.dump()["overlay"]["page"], 1);
      h.press(next_x, back_y);
      EXPECT_EQ(h.dump()["overlay"]["page"], 2);
      expect_buttons_drawn(h);
      EXPECT_EQ(bright_outside_panel(h.render(), 110, 810), 0) << "the page runs off the panel";
      h.press(c.x, speed_y);
      EXPECT_EQ(h.g().game_speed, c.speed);
      int lit = 0;
      for (const brelvonda::Button& b : brelvonda::shell_of(*h.world)->buttons(*h.world)) {
        lit += b.lit;
        if (b.lit) {
          EXPECT_EQ(b.name, c.name);
        }
      }
      EXPECT_EQ(lit, 1);
      // Either arrow turns back to the first page, whose buttons answer where they did.
      h.press(c.speed == 4 ? next_x : previous_x, back_y);
      EXPECT_EQ(h.dump()["overlay"]["page"], 1);
      h.press(240, 520);
      EXPECT_EQ(screen_of(h), "how_to_play");
    }
    Harness again("", "", 1, 7, &files);
    EXPECT_EQ(again.g().game_speed, c.speed);
  }
}

TEST(ProgressCodeScreens, ACodeTakenNeverLowersAndOneWrongSymbolChangesNothing) {
  const std::string low = shown_code("[data]\nnivel_arcade=3\nnivel_relax=9\nhscore=700\n");
  std::string wrong = low;
  wrong[1] = wrong[1] == '2' ? '3' : '2';
  const std::string file = "[data]\nnivel_arcade=7\nnivel_relax=2\nhscore=5000\n";
  struct Case {
    std::string typed, answer;
    double arcade, relax, hscore;
  };
  const Case cases[] = {
      {low, "Code taken", 7, 9, 5000},
      // Refused with the reason the command line gives.
      {wrong, "Not a valid code: a symbol is wrong (the check does not match)", 7, 2, 5000},
      {"", "Not a valid code: too short for a progress code", 7, 2, 5000},
      {low.substr(0, 2) + "O" + low.substr(3), "Not a valid code: \"O\" is no symbol", 7, 2, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    rt::MemoryStorage files;
    files.files["brelvonda.ini"] = file;
    {
      Harness h("", "", 1, 7, &files);
      open_settings(h);
      h.press(240, enter_y);
      type(h, c.typed);
      h.press(240, take_y);
      EXPECT_EQ(overlay(h, "answer").substr(0, c.answer.size()), c.answer);
      EXPECT_EQ(h.g().nivel_relax, c.relax);
    }
    Harness again("", "", 1, 7, &files);
    EXPECT_EQ(again.g().nivel_arcade, c.arcade);
    EXPECT_EQ(again.g().nivel_relax, c.relax);
    EXPECT_EQ(again.g().hscore, c.hscore);
  }
}

TEST(ProgressCodeScreens, EscapeLeavesTheEntryWithNothingTaken) {
  rt::MemoryStorage files;
  Harness h("", "", 1, 7, &files);
  open_settings(h);
  h.press(240, enter_y);
  type(h, shown_code("[data]\nnivel_arcade=20\n"));
  rt::InputFrame escape;
  escape.back = true;
  h.step(1, escape);
  EXPECT_EQ(screen_of(h), "settings");
  EXPECT_EQ(h.g().nivel_arcade, 1);
}

}  // namespace
