// Replays on the command line: writing a run's replay, reading one (either form), its script
// and its text, proving it (--verify) and watching it (--watch).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "core/replay.hpp"

namespace app {

// The inputs of a script up to the last step played, as a replay's events (dumps and
// screenshots are no input and are left out).
std::vector<brelvonda::ReplayEvent> replay_events(const std::vector<ScriptCommand>& script,
                                                  long long steps);
// A replay's inputs as an input script the driver plays.
std::vector<ScriptCommand> replay_commands(const brelvonda::Replay& replay);
// The text twin: a comment line with the seed, mode, level, rules version and steps, the
// command that plays it, the layout (when it has its own) as "#| " lines, then the STEP lines.
std::string replay_script(const brelvonda::Replay& replay);

// The replay of a file in either form, and its binary form when bytes is given. False with
// "FILE: reason".
bool read_replay_file(const std::string& path, brelvonda::Replay& out, std::string& error,
                      std::string* bytes = nullptr);
// False with a message naming both versions when the replay was played by other rules.
bool check_rules(const std::string& path, const brelvonda::Replay& replay, std::string& error);

// The replay of a run of these options in this session (its seed, its layout), as yet without
// steps and inputs.
brelvonda::Replay run_replay(const DriverOptions& options, const Session& session);

// The options that play the replay's game: its seed, level, mode, layout, and no saved
// progress of the player's (a replay touches none).
DriverOptions watch_options(const DriverOptions& given, const brelvonda::Replay& replay);

// The outcome of a replay's inputs, as --verify prints it.
struct ReplayOutcome {
  bool won = false;
  double score = 0;  // what the level's running score and its pending points came to
};
// Plays the replay headless on a progress of its own, drawing nothing: the first end panel
// decides the result, and the score is the level's running score with its pending points at
// the last step played in the level's room (after a win, with the bonus counted in). False with
// a message when its layout is refused. The final dump goes to dump when it is given.
bool play_replay(const brelvonda::Replay& replay, ReplayOutcome& outcome, std::string& error,
                 std::string* dump = nullptr);
std::string verify_line(const brelvonda::Replay& replay, const ReplayOutcome& outcome);

// --verify, --replay-script, --replay-text: the exit code.
int run_replay_tool(const DriverOptions& options);

}  // namespace app
