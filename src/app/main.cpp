// brelvonda: the desktop window, or with --headless the driver of tests and tools.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/bot_run.hpp"
#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/progress_code_run.hpp"
#include "app/replay_run.hpp"
#include "app/session.hpp"

#if BRELVONDA_DESKTOP
#include <memory>

#include "app/script_player.hpp"
#include "platform/desktop/desktop.hpp"
#include "platform/storage.hpp"
#endif

#if BRELVONDA_DESKTOP
namespace {
// A replay in the window, on a progress of its own: nothing of the player's is read or saved.
// With --dump, the dump of its last step is written when it has played.
int watch_in_window(const app::DriverOptions& given) {
  brelvonda::Replay replay;
  std::string error;
  if (!app::read_replay_file(given.watch, replay, error) ||
      !app::check_rules(given.watch, replay, error)) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  const app::DriverOptions o = app::watch_options(given, replay);
  app::Session session;
  if (!app::open_session(o, session, error, std::make_unique<rt::MemoryStorage>())) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  const std::vector<app::ScriptCommand> script = app::replay_commands(replay);
  app::ScriptPlayer player(script);
  bool written = true;
  desktop::Playback playback;
  playback.steps = replay.steps;
  playback.input = [&player](long long step) { return player.advance(step); };
  playback.at_end = [&] {
    if (o.dump.empty()) return;
    written = app::write_output_file(o.dump, session.world->dump_json());
    if (!written) std::cerr << "brelvonda: " << o.dump << ": cannot write the file\n";
  };
  const int code = desktop::run(*session.world, session.first_room, &playback);
  return code != 0 ? code : written ? 0 : 1;
}
}  // namespace
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::DriverOptions options;
  std::string error;
  if (!app::parse_options(args, options, error)) {
    std::cerr << "brelvonda: " << error << "\n" << app::usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  if (!options.bot.empty()) return app::run_bot(options);
  if (options.progress_code || !options.enter_code.empty()) return app::run_progress_code(options);
  if (!options.verify.empty() || !options.replay_script.empty() || !options.replay_text.empty()) {
    return app::run_replay_tool(options);
  }
  if (options.headless) return app::run_headless(options);
#if BRELVONDA_DESKTOP
  // In the window the player's environment may ask for fewer flashes too (never in the
  // driver, whose pictures must not depend on who runs it).
  const char* fewer = std::getenv("BRELVONDA_REDUCED_FLASHES");
  if (fewer && *fewer && std::string(fewer) != "0") options.reduced_flashes = true;
  // Answered while the art is made.
  desktop::look_for_graphics_card();
  if (!options.watch.empty()) return watch_in_window(options);
  app::Session session;
  if (!app::open_session(options, session, error)) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  return desktop::run(*session.world, session.first_room);
#else
  std::cerr << "brelvonda: this build has no window; run it with --headless\n";
  return 1;
#endif
}
