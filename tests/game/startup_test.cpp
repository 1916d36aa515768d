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
    const char* file;
    double arcade, relax, musica, hscore, helped1;
  };
  const std::vector<Case> cases = {
      {"[data]\nnivel_arcade=0\nnivel_relax=99\nmusica=7\nhscore=-5\nhelped1=3\n", 1, 50, 1, 0, 1},
      {"[data]\nnivel_arcade=12.7\nnivel_relax=abc\nmusica=0\nhscore=1500.5\n", 12, 1, 0, 1500, 0},
      {"garbage\n\x01\x02\n[data\n", 1, 1, 1, 0, 0},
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

}  // namespace
