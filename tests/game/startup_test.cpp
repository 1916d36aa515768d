// Start-up and the saved progress.
#include "harness.hpp"

namespace {

using testing_game::Harness;

TEST(Startup, FirstRunWritesVcOneWithDefaultsAndEachStartRaisesIt) {
  rt::MemoryStorage files;
  {
    Harness h("", "", 1, 7, &files);
    EXPECT_EQ(h.world->room_name(), "room_menu");
    const auto& g = h.g();
    EXPECT_EQ(g.veces_jugado, 1);
    EXPECT_EQ(g.nivel_arcade, 1);
    EXPECT_EQ(g.nivel_relax, 1);
    EXPECT_EQ(g.musica, 1);
    EXPECT_EQ(g.hscore, 0);
    EXPECT_EQ(g.helped1, 0);
    EXPECT_FALSE(g.mode.has_value());
    EXPECT_EQ(files.files["brelvonda.ini"], "[data]\nvc=1\n");
    const auto saves = h.trace_events("save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["key"], "vc");
  }
  Harness again("", "", 1, 8, &files);
  EXPECT_EQ(files.files["brelvonda.ini"], "[data]\nvc=2\n");
}

TEST(Startup, HandEditedValuesAreBroughtIntoRange) {
  struct Case {
    std::string file;
    double arcade, relax, musica, hscore, helped1;
  };
  const char with_nul[] =
      "[data]\nnivel_relax=3\nhscore=12\0"
      "34\nnivel_arcade=9\n";
  const std::vector<Case> cases = {
      {"[data]\nnivel_arcade=0\nnivel_relax=99\nmusica=7\nhscore=-5\nhelped1=3\n", 1, 50, 1, 0, 1},
      {"[data]\nnivel_arcade=12.7\nnivel_relax=abc\nmusica=0\nhscore=1500.5\n", 12, 1, 0, 1500, 0},
      {"garbage\n\x01\x02\n[data\n", 1, 1, 1, 0, 0},
      // A score the HUD cannot show, a level in hexadecimal, a NUL inside a value.
      {"[data]\nhscore=1e308\nnivel_arcade=0x1A\nnivel_relax=2\n", 1, 2, 1, 9999999, 0},
      {std::string(with_nul, sizeof with_nul - 1), 9, 3, 1, 0, 0},
      // Line ends of any kind.
      {"[data]\rnivel_arcade=7\rnivel_relax=8\rmusica=0\r", 7, 8, 0, 0, 0},
      {"[data]\r\nnivel_arcade=7\r\nhscore=500\r\n", 7, 1, 1, 500, 0},
  };
  for (const auto& c : cases) {
    rt::MemoryStorage files;
    files.files["brelvonda.ini"] = c.file;
    Harness h("", "", 1, 7, &files);
    EXPECT_EQ(h.g().nivel_arcade, c.arcade) << c.file;
    EXPECT_EQ(h.g().nivel_relax, c.relax) << c.file;
    EXPECT_EQ(h.g().musica, c.musica) << c.file;
    EXPECT_EQ(h.g().hscore, c.hscore) << c.file;
    EXPECT_EQ(h.g().helped1, c.helped1) << c.file;
  }
}

// A save that exists but cannot be read: the game plays from the start, keeps the file as it is,
// traces its saves as failed and says so in a strip at the top of the screen, nowhere else.
TEST(Startup, AnUnreadableSaveIsKeptAndTheScreenSaysProgressIsNotSaved) {
  const std::string progress = "[data]\nvc=12\nnivel_arcade=31\nhscore=9000\n";
  rt::MemoryStorage files;
  files.files["brelvonda.ini"] = progress;
  files.unreadable.insert("brelvonda.ini");
  Harness h("", "", 1, 7, &files);
  EXPECT_EQ(h.g().veces_jugado, 1);
  EXPECT_EQ(h.g().nivel_arcade, 1);
  const auto saves = h.trace_events("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["failed"], true);
  Harness fine;
  EXPECT_FALSE(fine.trace_events("save")[0].contains("failed"));
  rt::Image shown(480, 854, 0xFF000000u), usual(480, 854, 0xFF000000u);
  h.world->set_frame_target(&shown);
  fine.world->set_frame_target(&usual);
  h.step(30);
  fine.step(30);
  int strip = 0, below = 0;
  for (int y = 0; y < 854; ++y) {
    for (int x = 0; x < 480; ++x) {
      const bool differs = shown.at(x, y) != usual.at(x, y);
      (y < 18 ? strip : below) += differs;
    }
  }
  EXPECT_GT(strip, 480);
  EXPECT_EQ(below, 0);
  // A play button's save is refused too, and the file is still the player's.
  h.press(240, 420);
  const auto later = h.trace_events("save");
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[1]["key"], "helped1");
  EXPECT_EQ(later[1]["failed"], true);
  EXPECT_EQ(files.files["brelvonda.ini"], progress);
}

}  // namespace
