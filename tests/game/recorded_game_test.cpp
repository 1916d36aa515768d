// A recorded first game (the menu, the tutorial, two levels) replayed through the headless
// driver: every dump it writes and its whole trace must be the ones recorded with it. A change
// anywhere that moves a single piece, sound or saved key of that game shows up here.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The line number and both lines where two texts first differ, or "" when they are equal.
std::string first_difference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(line) + "\n  recorded: " + la.substr(0, 300) +
             "\n  replayed: " + lb.substr(0, 300);
  }
}

TEST(RecordedGame, ReplaysToTheRecordedDumpsAndTrace) {
  const fs::path rec = fs::path(BRELVONDA_SOURCE_DIR) / "tests/game/recordings";
  const fs::path expected = rec / "first_game.expected";
  const fs::path dir = fs::temp_directory_path() / ("brelvonda_rec_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  const std::string cmd = "cd '" + (dir / "out").string() + "' && '" + BRELVONDA_BINARY +
                          "' --headless --seed 42 --save-dir '" + (dir / "save").string() +
                          "' --input '" + (rec / "first_game.txt").string() +
                          "' --steps 5319 --trace trace.jsonl";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  int files = 0;
  for (const auto& e : fs::directory_iterator(expected)) {
    ++files;
    const fs::path got = dir / "out" / e.path().filename();
    ASSERT_TRUE(fs::exists(got)) << got;
    EXPECT_EQ(first_difference(read_all(e.path()), read_all(got)), "") << e.path().filename();
  }
  EXPECT_EQ(files, 7);  // six dumps and the trace
  const std::string saved = read_all(dir / "save" / "brelvonda.ini");
  EXPECT_NE(saved.find("nivel_arcade=3"), std::string::npos) << saved;
  fs::remove_all(dir);
}

}  // namespace
