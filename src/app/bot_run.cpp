#include "app/bot_run.hpp"

#include <iostream>
#include <sstream>

#include "app/replay_run.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "bot/player_bot.hpp"
#include "platform/storage.hpp"

namespace app {

namespace {
// The command that replays the recorded game; a fresh save folder, as the bot had.
std::string replay_command(const DriverOptions& o, long long steps) {
  std::ostringstream s;
  s << "brelvonda --headless --save-dir FRESH_FOLDER --seed " << o.seed.value_or(1) << " --start "
    << o.start;
  if (!o.mode.empty()) s << " --mode " << o.mode;
  if (o.mute) s << " --mute";
  if (o.no_ads) s << " --no-ads";
  s << " --input " << o.record << " --steps " << steps;
  return s.str();
}
}  // namespace

int run_bot(const DriverOptions& options) {
  DriverOptions o = options;
  if (!o.seed) o.seed = 1;  // a bot's game is always one that can be played again
  // A fresh, unsaved progress file: the bot's game never depends on, or writes, a player's.
  Session s;
  std::string error;
  if (!open_session(o, s, error, std::make_unique<rt::MemoryStorage>())) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  s.world->start(s.first_room);
  bot::BotOptions bo;
  bot::strength_named(o.bot, bo.strength);
  bo.seed = *o.seed;
  if (o.steps) bo.max_steps = *o.steps;
  const bot::BotResult r = bot::play_level(*s.world, bo, &std::cerr);
  const std::string line = bot::result_line(r);
  std::cout << line << std::endl;
  bool ok = true;
  if (!std::cout) {
    std::cerr << "brelvonda: the standard output: cannot write the result line\n";
    ok = false;
  }
  if (!o.record.empty()) {
    const std::string text =
        "# " + line + "\n# replay: " + replay_command(o, r.steps) + "\n" + r.script;
    if (!write_output_file(o.record, text)) {
      std::cerr << "brelvonda: " << o.record << ": cannot write the file\n";
      ok = false;
    }
  }
  if (!o.replay_out.empty()) {
    std::vector<ScriptCommand> script;
    brelvonda::Replay replay = run_replay(o, s);
    replay.steps = r.steps;
    // The bot's own taps always read; a replay without them would be another game.
    if (!parse_script(r.script, "the bot's taps", script, error)) {
      std::cerr << "brelvonda: " << error << "\n";
      ok = false;
    } else {
      replay.events = replay_events(script, r.steps);
      if (!write_output_file(o.replay_out, brelvonda::encode_replay(replay))) {
        std::cerr << "brelvonda: " << o.replay_out << ": cannot write the file\n";
        ok = false;
      }
    }
  }
  if (!o.dump.empty() && !write_output_file(o.dump, s.world->dump_json())) {
    std::cerr << "brelvonda: " << o.dump << ": cannot write the file\n";
    ok = false;
  }
  ok = finish_trace(s) && ok;
  return ok ? 0 : 1;
}

}  // namespace app
