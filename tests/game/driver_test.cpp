// The headless driver as tools and tests run it: options, scripts, dumps, exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.hpp"
#include "app/script.hpp"
#include "app/session.hpp"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int code = -1;
  std::string err;
};

fs::path scratch() {
  const fs::path p = fs::temp_directory_path() / ("brelvonda_driver_" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

RunResult brelvonda(const std::string& args) {
  const fs::path err = scratch() / "stderr.txt";
  const std::string cmd = std::string(BRELVONDA_BINARY) + " " + args + " 2>" + err.string();
  const int status = std::system(cmd.c_str());
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  std::ostringstream s;
  s << in.rdbuf();
  r.err = s.str();
  return r;
}

void write(const fs::path& p, const std::string& text) {
  std::ofstream(p) << text;
}

TEST(Driver, HeadlessRunWritesADump) {
  const fs::path dir = scratch();
  const fs::path dump = dir / "out.json";
  fs::remove(dump);
  const RunResult r = brelvonda("--headless --seed 3 --save-dir " + (dir / "save").string() +
                                " --steps 5 --dump " + dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["step"], 5);
  EXPECT_TRUE(j["room"].is_string());
  EXPECT_TRUE(j["globals"].is_object());
  EXPECT_TRUE(j["instances"].is_array());
}

TEST(Driver, BadInputExitsTwoWithFileAndLine) {
  const fs::path dir = scratch();
  struct Case {
    const char* script;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"# a comment\n10 press 1 2\n12 jump 3 4\n", "script.txt:3: unknown command \"jump\""},
      {"0 press 1 2\n", "script.txt:1: a command starts with its step"},
      {"5 press 1\n", "script.txt:1: press takes X Y"},
      {"5 hold 1 2 0\n", "script.txt:1: hold: N is a whole number"},
      {"5 dump\n", "script.txt:1: dump takes one FILE"},
  };
  for (const auto& c : cases) {
    write(dir / "script.txt", c.script);
    const fs::path dump = dir / "never.json";
    fs::remove(dump);
    const RunResult r = brelvonda("--headless --input " + (dir / "script.txt").string() +
                                  " --dump " + dump.string());
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dump)) << "a bad input leaves no file behind";
  }
}

TEST(Driver, BadCommandLineExitsTwo) {
  for (const char* args : {"--steps", "--steps -3", "--mode fast", "--frobnicate",
                           "--headless --start room_nowhere", "--headless --layout x.txt"}) {
    const RunResult r = brelvonda(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

TEST(Driver, ScriptPressesAndHoldsAreStampedWithTheirSteps) {
  std::vector<app::ScriptCommand> script;
  std::string error;
  ASSERT_TRUE(app::parse_script("3 press 10 20\n4 hold 1 2 5 # held five steps\n9 back\n", "s",
                                script, error))
      << error;
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[1].length, 5);
  EXPECT_EQ(script[2].type, app::ScriptCommand::Type::back);
}

// --reduced-flashes reaches the world's setting, and a scripted game with it writes the same
// dump and trace as without it.
TEST(Driver, ReducedFlashesChangeNoDumpAndNoTrace) {
  app::DriverOptions o;
  std::string error;
  ASSERT_TRUE(app::parse_options({"--headless", "--reduced-flashes"}, o, error)) << error;
  app::Session session;
  ASSERT_TRUE(app::open_session(o, session, error, std::make_unique<rt::MemoryStorage>())) << error;
  EXPECT_TRUE(session.world->reduced_flashes());

  const fs::path dir = scratch();
  write(dir / "shots.txt", "3 press 24 300\n60 press 216 300\n120 press 408 300\n");
  std::string outputs[2];
  for (const bool reduced : {false, true}) {
    const std::string name = reduced ? "reduced" : "plain";
    fs::remove_all(dir / name);
    fs::create_directories(dir / name);
    const RunResult r =
        brelvonda("--headless --seed 5 --start room_nivel_3 --mode arcade --steps 300 --save-dir " +
                  (dir / name).string() + " --input " + (dir / "shots.txt").string() + " --dump " +
                  (dir / name / "end.json").string() + " --trace " +
                  (dir / name / "trace.jsonl").string() + (reduced ? " --reduced-flashes" : ""));
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* file : {"end.json", "trace.jsonl"}) {
      std::ifstream in(dir / name / file);
      std::ostringstream s;
      s << in.rdbuf();
      outputs[reduced] += s.str();
    }
  }
  EXPECT_FALSE(outputs[0].empty());
  EXPECT_EQ(outputs[0], outputs[1]);
}

}  // namespace
