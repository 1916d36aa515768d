/*
 * Plays the game with random but repeatable input until a rule breaks, the world ends or the steps
 * run out. play_episode opens a headless session, makes the whole script from the seed up front
 * and feeds it in step by step, asking Invariants after each one. On a broken rule it hands back
 * the commands given so far, which script_text and driver_command turn into input and a command
 * line for a replay.
 */
#include "check/monkey.hpp"

#include <memory>
#include <sstream>

#include "app/options.hpp"
#include "app/script_player.hpp"
#include "app/session.hpp"
#include "check/invariants.hpp"
#include "core/level_table.hpp"
#include "platform/storage.hpp"

namespace brelvonda::check {

// Seed and step count are left at 0 for the caller to fill in; with 0 steps play_episode opens the
// room but never steps it.
std::vector<Episode> starting_rooms() {
  std::vector<Episode> rooms = {
      {0, "", "arcade", 0}, {0, "room_help1", "arcade", 0}, {0, "room_select_level", "relax", 0}};
  for (int n = 1; n <= level_count; ++n) {
    for (const char* mode : {"arcade", "relax"})
      rooms.push_back({0, "room_nivel_" + std::to_string(n), mode, 0});
  }
  return rooms;
}

namespace {
// splitmix64: the monkey's own generator, apart from the game's.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}
  double uniform(double lo, double hi) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift keeps 53 bits, which a double holds exactly, and the divisor is 2^53, so the
    // fraction runs from 0 to just below 1.
    return lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};
}  // namespace

std::vector<app::ScriptCommand> monkey_script(std::uint64_t seed, long long steps) {
  using Type = app::ScriptCommand::Type;
  Draws d(seed);
  std::vector<app::ScriptCommand> script;
  for (long long step = 1; step <= steps; ++step) {
    // One roll decides the step: below 1/8000 is back, from there up to 1/14 a touch, and the
    // rest, about 13 steps in 14, adds no command.
    const double roll = d.uniform(0, 1);
    if (roll < 1.0 / 8000) {
      script.push_back({step, Type::back, 0, 0, 1, "", 0});
    } else if (roll < 1.0 / 14) {
      // Mostly the field's columns, where the turn is played; otherwise anywhere, panels and
      // buttons included.
      const bool field = d.uniform(0, 1) < 0.75;
      // Whole numbers print exactly in script_text, so a replay touches the same spot.
      const double x = static_cast<int>(d.uniform(0, 480));
      const double y = static_cast<int>(field ? d.uniform(30, 640) : d.uniform(0, 854));
      const bool hold = d.uniform(0, 1) < 0.12;
      // A hold lasts 2 to 90 steps: the draw is cut down to 0 to 88 before the 2 is added.
      const long long length = hold ? 2 + static_cast<long long>(d.uniform(0, 89)) : 1;
      script.push_back({step, hold ? Type::hold : Type::press, x, y, length, "", 0});
    }
  }
  return script;
}

bool play_episode(const Episode& e, Finding& out, EpisodeEnd& end) {
  app::DriverOptions o;
  o.headless = true;
  o.seed = e.seed;
  o.start = e.start;
  o.mode = e.mode;
  app::Session s;
  std::string error;
  end = {};
  if (!app::open_session(o, s, error, std::make_unique<rt::MemoryStorage>())) {
    out.problem = error;
    return false;
  }
  rt::World& w = *s.world;
  w.start(s.first_room);
  // The script's seed is derived from the game's, so the two generators start apart, yet one
  // number repeats the whole episode.
  const std::vector<app::ScriptCommand> script = monkey_script(e.seed ^ 0x5DEECE66Dull, e.steps);
  app::ScriptPlayer player(script);
  Invariants invariants;
  for (long long step = 1; step <= e.steps && !w.ended(); ++step) {
    w.step(player.advance(step));
    end.steps = step;
    if (w.room_name() != end.room) {
      end.room = w.room_name();
      ++end.rooms_entered;
    }
    const std::string problem = invariants.after_step(w);
    if (!problem.empty()) {
      out.step = step;
      out.problem = problem;
      // Commands after the failing step were never played. Those kept are appended, so `out`
      // should come in with an empty script.
      for (const app::ScriptCommand& c : script) {
        if (c.step <= step) out.script.push_back(c);
      }
      return false;
    }
  }
  return true;
}

std::string script_text(const std::vector<app::ScriptCommand>& script) {
  std::ostringstream out;
  for (const app::ScriptCommand& c : script) {
    out << c.step;
    if (c.type == app::ScriptCommand::Type::back) {
      out << " back\n";
    } else if (c.type == app::ScriptCommand::Type::hold) {
      out << " hold " << c.x << " " << c.y << " " << c.length << "\n";
    } else {
      out << " press " << c.x << " " << c.y << "\n";
    }
  }
  return out.str();
}

std::string driver_command(const Episode& e, const std::string& script_file, long long steps) {
  std::string cmd = "brelvonda --headless --seed " + std::to_string(e.seed);
  if (!e.start.empty()) cmd += " --start " + e.start;
  // A new save directory lets the replay start without saved data, as the episode did with its own
  // MemoryStorage.
  cmd += " --mode " + e.mode + " --save-dir \"$(mktemp -d)\" --input " + script_file + " --steps " +
         std::to_string(steps) + " --dump failure.json";
  return cmd;
}

}  // namespace brelvonda::check
