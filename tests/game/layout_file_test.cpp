// Room layout files: what they make, and the message for each kind of mistake.
#include <filesystem>
#include <fstream>

#include "harness.hpp"
#include "levels/room_layout.hpp"
#include "root/rooms.hpp"

namespace {

using namespace testing_game;
namespace fs = std::filesystem;

// Feeds layout text to `read_room_layout` and checks the pieces it yields or the start of the
// error it writes. Two tests call the reader directly with "f" as the file label. The last writes
// a bad file to disk and runs the real binary on it, so the same kind of message is followed out
// to the exit code and stderr.
TEST(LayoutFile, PiecesRowByRowWithFramesAndDirectives) {
  Harness h;
  brelvonda::RoomLayout layout;
  std::string error;
  ASSERT_TRUE(brelvonda::read_room_layout(*h.world,
                                          "# a comment\n"
                                          "colours fixed\n"
                                          "o=3 . . . . . . . . R\n"
                                          ". W . . . . . . . w\n",
                                          "f", layout, error))
      << error;
  EXPECT_TRUE(layout.parsed.colours_fixed);
  ASSERT_EQ(layout.pieces.size(), 4u);
  EXPECT_EQ(h.world->kind_name(layout.pieces[0].kind), "bola");
  // The tenth cell is centred on 24 + 48 * 9 = 456.
  EXPECT_EQ(layout.pieces[1].x, 456);
  // The comment and the directive take up no row, so the W stands in the second one, at 24 + 48 =
  // 72.
  EXPECT_EQ(layout.pieces[2].y, 72);
  EXPECT_EQ(h.world->kind_name(layout.pieces[3].kind), "agujero_de_gusano2");
}

TEST(LayoutFile, EveryMistakeNamesTheFileLineAndProblem) {
  Harness h;
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"o o o\n", "f:1: a row has 10 cells, this one has 3"},
      {"# top\no . . . . . . . . Q\n", "f:2: unknown letter \"Q\" in cell 10"},
      {"o=x . . . . . . . . .\n", "f:1: bad frame \"x\" in cell 1"},
      {"colours random\n", "f:1: the colours directive"},
      {". W . . . . . . . .\n", "f:1: wormhole \"W\" has no partner \"w\""},
      {". W . . . . . . . w\nW . . . . . . . . w\n", "f:2: a room holds at most one wormhole pair"},
      {"D . . . . . . . . L\n", "f:1: the laser bases stand in one row"},
      {"L . . . . . . . . .\n. . . . . . . . . D\n", "f:2: the laser bases stand in one row"},
  };
  for (const auto& c : cases) {
    brelvonda::RoomLayout layout;
    std::string error;
    EXPECT_FALSE(brelvonda::read_room_layout(*h.world, c.text, "f", layout, error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
  std::string tall;
  // Fourteen rows are one more than fits, and the error names the first row too many.
  for (int r = 0; r < 14; ++r)
    tall += "o . . . . . . . . .\n";
  brelvonda::RoomLayout layout;
  std::string error;
  EXPECT_FALSE(brelvonda::read_room_layout(*h.world, tall, "f", layout, error));
  EXPECT_EQ(error.rfind("f:14: at most 13 rows", 0), 0u) << error;
}

TEST(LayoutFile, TheDriverRefusesABadLayoutWithExitTwo) {
  // The process id keeps test runs at the same time out of each other's directory.
  const fs::path dir =
      fs::temp_directory_path() / ("brelvonda_layout_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // driver reads it.
  std::ofstream(dir / "bad.txt") << "o o o o o o o o o o\no o o o Z o o o o o\n";
  const fs::path dump = dir / "never.json";
  const std::string cmd = std::string(BRELVONDA_BINARY) + " --headless --start room_nivel_1 " +
                          "--layout " + (dir / "bad.txt").string() + " --steps 3 --dump " +
                          dump.string() + " 2>" + (dir / "err.txt").string();
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream err(dir / "err.txt");
  const std::string text((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(text.find("bad.txt:2: unknown letter \"Z\" in cell 5"), std::string::npos) << text;
  // No dump shows that the driver stopped before finishing a run.
  EXPECT_FALSE(fs::exists(dump));
  fs::remove_all(dir);
}

}  // namespace
