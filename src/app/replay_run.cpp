/*
 * Turns runs into replays and replays back into runs. A replay file is read into a Replay, whose
 * events become script commands and whose settings become driver options; play_replay opens a
 * session with those options and feeds the commands to the world step by step. The same Replay can
 * be printed as a script that parse_script reads. Whoever plays a replay has to call check_rules
 * first, since play_replay itself does not compare the rules versions.
 */
#include "app/replay_run.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/script_player.hpp"
#include "app/session.hpp"
#include "core/rules_version.hpp"
#include "core/state.hpp"
#include "field/geometry.hpp"
#include "levels/level_end.hpp"
#include "platform/storage.hpp"

namespace app {

using brelvonda::Replay;
using brelvonda::ReplayEvent;

namespace {
// The replay's one-byte column taps are taps on the field's column centres.
static_assert(brelvonda::grid::column_x(0) == 24 && brelvonda::grid::column_x(9) == 24 + 48 * 9);

// A number as the script reads it back exactly.
std::string number(double v) {
  // Whole values below 1e15 print as plain integers: 24.0 gives "24". The rest take 17 significant
  // digits, enough for a double to survive the trip through text, so 0.1 gives
  // "0.10000000000000001". Negative zero goes that way too, as the integer cast would lose its
  // sign. The magnitude is tested first, which keeps the cast in range.
  char text[32];
  if (std::fabs(v) < 1e15 && v == std::floor(v) && !(v == 0 && std::signbit(v))) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
  } else {
    std::snprintf(text, sizeof text, "%.17g", v);
  }
  return text;
}

const char* mode_name(const Replay& r) {
  return r.relax ? "relax" : "arcade";
}
}  // namespace

std::vector<ReplayEvent> replay_events(const std::vector<ScriptCommand>& script, long long steps) {
  using Type = ScriptCommand::Type;
  // Pointers are sorted in place of the commands, so the strings inside them are not moved about;
  // they point into the caller's script, which is not changed.
  std::vector<const ScriptCommand*> inputs;
  for (const ScriptCommand& c : script) {
    // A command after the last step never reached the game: with 100 steps played, one at step 100
    // is kept and one at 101 dropped.
    if (c.type != Type::dump && c.type != Type::screenshot && c.step <= steps) {
      inputs.push_back(&c);
    }
  }
  // In step order, those of one step as the script lists them: the order the driver plays them.
  std::stable_sort(
      inputs.begin(), inputs.end(),
      [](const ScriptCommand* a, const ScriptCommand* b) { return a->step < b->step; });
  std::vector<ReplayEvent> out;
  for (const ScriptCommand* c : inputs) {
    ReplayEvent e;
    e.step = c->step;
    e.x = c->x;
    e.y = c->y;
    e.length = c->length;
    e.key = c->key;
    e.text = c->text;
    switch (c->type) {
      case Type::press:
        e.type = ReplayEvent::Type::press;
        break;
      case Type::hold:
        e.type = ReplayEvent::Type::hold;
        break;
      case Type::back:
        e.type = ReplayEvent::Type::back;
        break;
      case Type::key:
        e.type = ReplayEvent::Type::key;
        break;
      // Dumps and screenshots were filtered out above, so text is the one type left here. A new
      // input type added to ScriptCommand needs a case of its own, or it would be recorded as
      // text.
      default:
        e.type = ReplayEvent::Type::text;
        break;
    }
    out.push_back(e);
  }
  return out;
}

std::vector<ScriptCommand> replay_commands(const Replay& replay) {
  std::vector<ScriptCommand> out;
  int line = 0;
  for (const ReplayEvent& e : replay.events) {
    ScriptCommand c;
    c.step = e.step;
    // There is no script file behind these commands, so the line is the event's place in the
    // replay, counted from 1.
    c.line = ++line;
    c.x = e.x;
    c.y = e.y;
    c.length = e.length;
    c.key = e.key;
    c.text = e.text;
    switch (e.type) {
      case ReplayEvent::Type::press:
        c.type = ScriptCommand::Type::press;
        break;
      case ReplayEvent::Type::hold:
        c.type = ScriptCommand::Type::hold;
        break;
      case ReplayEvent::Type::back:
        c.type = ScriptCommand::Type::back;
        break;
      case ReplayEvent::Type::key:
        c.type = ScriptCommand::Type::key;
        break;
      case ReplayEvent::Type::text:
        c.type = ScriptCommand::Type::text;
        break;
    }
    out.push_back(c);
  }
  return out;
}

// Everything that is not an input goes on lines starting with "#", which parse_script drops, so
// the whole output can be fed back through --input. The settings in those lines are for the reader
// to pass on the command line.
std::string replay_script(const Replay& r) {
  std::ostringstream s;
  s << "# replay: seed " << r.seed << " mode " << mode_name(r) << " level " << r.level << " rules "
    << r.rules << " steps " << r.steps << "\n";
  s << "# play: brelvonda --headless --save-dir FRESH_FOLDER --seed " << r.seed
    << " --start room_nivel_" << r.level << " --mode " << mode_name(r);
  if (r.has_layout) s << " --layout LAYOUT_FILE";
  if (r.no_ads) s << " --no-ads";
  if (r.reduced_flashes) s << " --reduced-flashes";
  // Speed 1 is left out of the command. Of the others, 0 prints as "off", 2 as "2" and whatever
  // remains as "4".
  if (r.game_speed != 1)
    s << " --game-speed " << (r.game_speed == 0 ? "off" : r.game_speed == 2 ? "2" : "4");
  s << " --steps " << r.steps << " --input THIS_FILE\n";
  if (r.has_layout) {
    s << "# LAYOUT_FILE: the lines that begin \"#| \", without it\n";
    std::istringstream layout(r.layout);
    // Each line of the layout gets the prefix, an empty one too, so that removing the prefix gives
    // the lines back. A last line without a line end is still printed, and gains one.
    for (std::string line; std::getline(layout, line);)
      s << "#| " << line << "\n";
  }
  for (const ReplayEvent& e : r.events) {
    s << e.step << " ";
    switch (e.type) {
      case ReplayEvent::Type::press:
        s << "press " << number(e.x) << " " << number(e.y);
        break;
      case ReplayEvent::Type::hold:
        s << "hold " << number(e.x) << " " << number(e.y) << " " << e.length;
        break;
      case ReplayEvent::Type::back:
        s << "back";
        break;
      case ReplayEvent::Type::key:
        s << "key " << rt::key_name(e.key);
        break;
      case ReplayEvent::Type::text:
        s << "text " << e.text;
        break;
    }
    s << "\n";
  }
  return s.str();
}

bool read_replay_file(const std::string& path, Replay& out, std::string& error,
                      std::string* bytes) {
  std::string contents, binary;
  if (!read_input_file(path, largest_input, contents, error)) return false;
  std::string why;
  // Two stages share one reason: the contents are first brought to the binary form, whichever form
  // the file has, and then decoded. The second stage runs only if the first succeeds, so the
  // reason is that of the stage that failed.
  if (!brelvonda::replay_bytes(contents, binary, why) ||
      !brelvonda::decode_replay(binary, out, why)) {
    error = path + ": " + why;
    return false;
  }
  // Handed over only after decoding succeeded, so on failure the caller's string keeps what it
  // had.
  if (bytes) *bytes = std::move(binary);
  return true;
}

bool check_rules(const std::string& path, const Replay& replay, std::string& error) {
  // Equality is required, in both directions: an older replay is refused and so is a newer one,
  // because the same inputs under other rules may lead to another game.
  if (replay.rules == brelvonda::rules_version) return true;
  error = path + ": a replay of rules version " + std::to_string(replay.rules) +
          "; this build plays rules version " + std::to_string(brelvonda::rules_version) +
          ", by which its game would not be the same";
  return false;
}

Replay run_replay(const DriverOptions& o, const Session& session) {
  Replay r;
  r.rules = brelvonda::rules_version;
  // Taken from the session and not from the options, because without --seed the session picked one
  // from the clock.
  r.seed = session.seed;
  r.relax = o.mode == "relax";
  // The start room has to be "room_nivel_" followed by a number: "room_nivel_12" gives 12. For a
  // start room with no digits there std::stoi throws, and a name shorter than the prefix makes
  // substr throw, so the caller must have settled the room before.
  r.level = std::stoi(o.start.substr(std::string("room_nivel_").size()));
  r.has_layout = session.layout.has_value();
  if (session.layout) r.layout = *session.layout;
  r.no_ads = o.no_ads;
  r.reduced_flashes = o.reduced_flashes;
  // The speed the level was played at, from the options or the saved setting.
  r.game_speed = brelvonda::globals(*session.world).game_speed;
  return r;
}

DriverOptions watch_options(const DriverOptions& given, const Replay& r) {
  // Whatever the replay does not settle, such as the dump file or muting, stays as the caller gave
  // it.
  DriverOptions o = given;
  o.seed = r.seed;
  o.start = "room_nivel_" + std::to_string(r.level);
  o.mode = mode_name(r);
  // Both sources of a layout are emptied first. Otherwise a replay without a layout of its own
  // would be played on the one the caller's options name.
  o.layout.clear();
  o.layout_text.reset();
  if (r.has_layout) o.layout_text = r.layout;
  o.no_ads = r.no_ads;
  o.reduced_flashes = r.reduced_flashes;
  o.game_speed = r.game_speed;
  // The inputs come from the replay, so the file options that would supply or record others are
  // emptied.
  o.input.clear();
  o.watch.clear();
  o.replay_out.clear();
  return o;
}

// A replay that stops before an end panel also reads "lose", since won stays false until a win is
// seen.
std::string verify_line(const Replay& r, const ReplayOutcome& outcome) {
  std::ostringstream s;
  s << "level " << r.level << " mode " << mode_name(r) << " result "
    << (outcome.won ? "win" : "lose") << " score " << number(outcome.score) << " steps " << r.steps
    << " rules " << r.rules;
  return s.str();
}

bool play_replay(const Replay& replay, ReplayOutcome& outcome, std::string& error,
                 std::string* dump) {
  // Starts from default options, so nothing of the caller's command line can change the game.
  DriverOptions o = watch_options(DriverOptions{}, replay);
  o.headless = true;
  o.mute = true;
  Session s;
  // The memory storage keeps the run away from the player's folder, both for reading and for
  // writing.
  if (!open_session(o, s, error, std::make_unique<rt::MemoryStorage>())) return false;
  const std::vector<ScriptCommand> script = replay_commands(replay);
  rt::World& world = *s.world;
  world.start(s.first_room);
  // The player keeps pointers into the script, so the script is a named local that lives as long
  // as it does.
  ScriptPlayer player(script);
  bool ended = false;
  outcome = {};
  // Steps count from 1, as in scripts. The world may end before the recorded count is reached, and
  // the loop then stops early.
  for (long long step = 1; step <= replay.steps && !world.ended(); ++step) {
    world.step(player.advance(step));
    // The start-up room comes before the level's room, and its steps have no level score to read.
    // Once the level's room is left, the score keeps its last value from there.
    if (world.room_name() != o.start) continue;
    const brelvonda::Globals& g = brelvonda::globals(world);
    // Points still pending are added at each step: a running score of 1200 with 300 pending counts
    // as 1500.
    outcome.score = g.score + g.nuevos_puntos;
    // The first phase other than playing fixes the result, and later phases cannot change it. The
    // score is still updated after that, which lets a bonus counted in behind the end panel reach
    // it.
    if (!ended && g.phase != brelvonda::LevelPhase::playing) {
      ended = true;
      outcome.won = brelvonda::level_won(g.phase);
    }
  }
  if (dump) *dump = world.dump_json();
  return true;
}

// Exit code 2 means the replay was refused or could not be read or opened, 1 that the dump could
// not be written, and 0 that the answer was printed.
int run_replay_tool(const DriverOptions& o) {
  const std::string& path = !o.verify.empty()          ? o.verify
                            : !o.replay_script.empty() ? o.replay_script
                                                       : o.replay_text;
  Replay replay;
  std::string error, bytes;
  if (!read_replay_file(path, replay, error, &bytes)) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  if (!o.replay_script.empty()) {
    std::cout << replay_script(replay);
    return 0;
  }
  if (!o.replay_text.empty()) {
    std::cout << brelvonda::replay_text(bytes) << "\n";
    return 0;
  }
  // Checked after the two printing branches because they play nothing: a replay of other rules can
  // still be turned into a script or text.
  if (!check_rules(path, replay, error)) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  ReplayOutcome outcome;
  std::string dump;
  // Without a dump file a null pointer is passed, which spares building the JSON.
  if (!play_replay(replay, outcome, error, o.dump.empty() ? nullptr : &dump)) {
    std::cerr << "brelvonda: " << path << ": " << error << "\n";
    return 2;
  }
  // Written before the result line, so a run whose dump failed prints no result.
  if (!o.dump.empty() && !write_output_file(o.dump, dump)) {
    std::cerr << "brelvonda: " << o.dump << ": cannot write the file\n";
    return 1;
  }
  std::cout << verify_line(replay, outcome) << std::endl;
  return 0;
}

}  // namespace app
