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
#include "platform/desktop/desktop.hpp"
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
  if (!options.watch.empty()) {
    std::cerr << "brelvonda: --watch plays a replay headless: give --headless too\n";
    return 2;
  }
#if BRELVONDA_DESKTOP
  // In the window the player's environment may ask for fewer flashes too (never in the
  // driver, whose pictures must not depend on who runs it).
  const char* fewer = std::getenv("BRELVONDA_REDUCED_FLASHES");
  if (fewer && *fewer && std::string(fewer) != "0") options.reduced_flashes = true;
  // Answered while the art is made.
  desktop::look_for_graphics_card();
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
