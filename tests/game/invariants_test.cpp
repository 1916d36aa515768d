// The invariant checker says what broke, and stays quiet while the game keeps its rules.
#include "check/invariants.hpp"
#include "check/monkey.hpp"
#include "field/bola.hpp"
#include "harness.hpp"

namespace {

using namespace testing_game;
namespace check = brelvonda::check;

// The first problem the checker reports within `steps` steps, or "".
std::string first_problem(Harness& h, int steps) {
  check::Invariants invariants;
  for (int i = 0; i < steps; ++i) {
    h.step();
    if (std::string p = invariants.after_step(*h.world); !p.empty()) return p;
  }
  return "";
}

TEST(Invariants, EachBrokenRuleIsReported) {
  struct Case {
    const char* name;
    void (*breaks)(Harness&);
    const char* problem;  // the start of the report; "" for none
  };
  const Case cases[] = {
      {"nothing broken", [](Harness&) {}, ""},
      {"two balls in one cell",
       [](Harness& h) { h.world->create<brelvonda::bola>(24, 24).image_index = 2; },
       "two pieces in one cell"},
      {"a ball between two rows",
       [](Harness& h) { h.world->create<brelvonda::bola>(72, 590.4).image_index = 2; },
       "a piece off the grid"},
      {"a ball below the screen",
       [](Harness& h) { h.world->create<brelvonda::bola>(120, 984).image_index = 2; },
       "a piece left the screen"},
      {"input locked with nothing under way", [](Harness& h) { h.g().pulsado = true; },
       "input locked since step"},
      {"a turn that is neither", [](Harness& h) { h.g().turno = static_cast<brelvonda::Turn>(7); },
       "the turn is neither collect nor shoot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h("room_nivel_1", "colours fixed\no=1 o=2 . . . . . . . .\n");
    h.step(2);
    c.breaks(h);
    const std::string p = first_problem(h, check::Invariants::longest_lock + 10);
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(p, "");
    } else {
      EXPECT_EQ(p.substr(0, std::string(c.problem).size()), c.problem) << p;
    }
  }
}

// The script the monkey plays is the one it writes for the driver, command for command.
TEST(Invariants, TheMonkeysScriptReadsBackAsItIs) {
  const auto script = check::monkey_script(5, 20000);
  ASSERT_GT(script.size(), 1000u);
  std::vector<app::ScriptCommand> read;
  std::string error;
  ASSERT_TRUE(app::parse_script(check::script_text(script), "monkey", read, error)) << error;
  ASSERT_EQ(read.size(), script.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].step, script[i].step) << i;
    EXPECT_EQ(read[i].type, script[i].type) << i;
    EXPECT_EQ(read[i].x, script[i].x) << i;
    EXPECT_EQ(read[i].y, script[i].y) << i;
    EXPECT_EQ(read[i].length, script[i].length) << i;
  }
}

}  // namespace
