/*
 * Turns the words of the command line into a DriverOptions, or refuses them with one message, and
 * holds the usage text. Words are read left to right, and a bad value ends the reading at once.
 * Rules that tie options together are checked only after the last word, so options may come in any
 * order. An empty string in the options means "not given", which those checks rely on. On a
 * refusal the options may be half filled, so the caller must drop them; on success the error
 * string is left untouched, so it should come in empty.
 */
#include "app/options.hpp"

#include <cerrno>
#include <cstdlib>

#include "bot/player_bot.hpp"

namespace app {

// The text is a string literal, so the caller frees nothing. It is kept by hand apart from
// parse_options: a new option has to be added in both places.
const char* usage() {
  return "usage: brelvonda [--headless] [--seed N] [--save-dir DIR] [--start ROOM]\n"
         "                 [--mode arcade|relax] [--layout FILE] [--input FILE] [--steps N]\n"
         "                 [--dump FILE] [--screenshot FILE] [--trace FILE] [--mute] [--no-ads]\n"
         "                 [--reduced-flashes] [--audio FILE] [--game-speed 1|2|4|off]\n"
         "       brelvonda --bot good|casual|greedy|hurried --start room_nivel_N\n"
         "                 [--mode arcade|relax]\n"
         "                 [--seed S] [--record FILE] [--steps N] [--dump FILE] [--trace FILE]\n"
         "       brelvonda --progress-code [--save-dir DIR]\n"
         "       brelvonda --enter-code CODE [--save-dir DIR]\n"
         "       brelvonda --verify FILE [--dump FILE]\n"
         "       brelvonda --replay-script FILE | --replay-text FILE\n"
         "       brelvonda [--headless] --watch FILE [--steps N] [--dump FILE] ...\n"
         "--progress-code prints the code of the saved progress (both levels and the high\n"
         "score) to enter on another device; --enter-code takes one in, lowering nothing.\n"
         "Without --headless the game opens its window. --headless runs the game with no\n"
         "window: start-up, then N steps (or up to the last step of the input script).\n"
         "--reduced-flashes dims the screen softly where it would flash white (in the window,\n"
         "BRELVONDA_REDUCED_FLASHES=1 does the same).\n"
         "--game-speed stretches the period of the push timer two or four times, or turns it\n"
         "off (rows then come only when the player pushes), for this run.\n"
         "--audio writes the game's mixed sound as a WAV file (44100 Hz, 16-bit stereo).\n"
         "--bot plays the level with no window (at most N steps), prints one result line and\n"
         "with --record writes its taps as an input script that --headless replays.\n"
         "--replay-out FILE (with --headless or --bot, and --start room_nivel_N) writes the\n"
         "run's replay. --verify plays a replay headless and prints \"level N mode M result\n"
         "win|lose score S steps K rules R\"; --replay-script prints it as an input script,\n"
         "--replay-text as the text a link carries; --watch plays it. Each takes a replay in\n"
         "either form.\n";
}

namespace {
// Takes the whole text as a decimal number or fails, leaving out as it was. A minus sign is
// accepted, so callers check the range themselves: "-3" gives -3, while "12x" fails because
// reading stops at the x.
bool whole_number(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow only through errno and does not clear it on success, so a value left
  // by an earlier call would refuse a good number.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  out = v;
  return true;
}
// True for the rooms of levels 1 to 50: "room_nivel_50" passes, "room_nivel_51" and a bare
// "room_nivel_" do not. The prefix is tested first, so substr never starts past the end of a
// shorter name.
bool level_start(const std::string& start) {
  long long level = 0;
  const std::string prefix = "room_nivel_";
  return start.rfind(prefix, 0) == 0 && whole_number(start.substr(prefix.size()), level) &&
         level >= 1 && level <= 50;
}
// Counts how many of the four options that read a replay are given. Two or more are refused first,
// so further down the count is 0 or 1.
bool check_replay_options(const DriverOptions& o, std::string& error) {
  const int tools = int(!o.verify.empty()) + int(!o.replay_script.empty()) +
                    int(!o.replay_text.empty()) + int(!o.watch.empty());
  if (tools > 1) {
    error = "--verify, --replay-script, --replay-text and --watch each take one replay: give one";
    return false;
  }
  if (!o.replay_out.empty()) {
    // A run can be recorded from the headless driver or from a bot; either one is enough.
    if (!o.headless && o.bot.empty()) {
      error = "--replay-out writes the replay of a run: give --headless or --bot too";
      return false;
    }
    if (tools > 0) {
      error = "--replay-out records a game of its own, not a replay's";
      return false;
    }
    if (!level_start(o.start)) {
      error = "--replay-out records a level: give --start room_nivel_N with N from 1 to 50";
      return false;
    }
  }
  // A seed of 0 still counts as given, because the test is whether the optional holds a value.
  // Options such as --steps and --dump are left out of this list and may go with a replay.
  if (tools == 1 && (o.seed || !o.start.empty() || !o.mode.empty() || !o.layout.empty() ||
                     !o.input.empty() || !o.bot.empty())) {
    error = "a replay holds its own seed, level, mode, layout and inputs: give none of them";
    return false;
  }
  return true;
}
// Without a bot the only thing to refuse is --record; the other rules here apply to bot runs
// alone.
bool check_bot_options(const DriverOptions& o, std::string& error) {
  if (o.bot.empty()) {
    if (o.record.empty()) return true;
    error = "--record writes the game of a bot: give --bot too";
    return false;
  }
  if (!level_start(o.start)) {
    error = "--bot plays a level: give --start room_nivel_N with N from 1 to 50";
    return false;
  }
  if (!o.input.empty()) {
    error = "--bot makes its own taps: it takes no --input";
    return false;
  }
  if (!o.screenshot.empty()) {
    error = "--bot draws nothing: it takes no --screenshot";
    return false;
  }
  if (!o.audio.empty()) {
    error = "--bot mixes no sound: it takes no --audio";
    return false;
  }
  return true;
}
}  // namespace

bool parse_options(const std::vector<std::string>& args, DriverOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again as an option. The word is taken whatever it looks like, even with leading dashes. An
    // empty word is refused, as it would pass for an option not given.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--no-ads") {
      o.no_ads = true;
    } else if (a == "--reduced-flashes") {
      o.reduced_flashes = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      long long n = 0;
      if (!whole_number(v, n) || n < 0) {
        error = "--seed needs a whole number 0 or more, not \"" + v + "\"";
        return false;
      }
      // The sign was checked above, so the cast keeps the value. The largest seed is that of a
      // long long, as whole_number refuses anything beyond it.
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--steps") {
      if (!value(v)) return false;
      long long n = 0;
      if (!whole_number(v, n) || n < 0) {
        error = "--steps needs a whole number 0 or more, not \"" + v + "\"";
        return false;
      }
      o.steps = n;
    } else if (a == "--game-speed") {
      if (!value(v)) return false;
      if (v != "1" && v != "2" && v != "4" && v != "off") {
        error = "--game-speed is 1, 2, 4 or off, not \"" + v + "\"";
        return false;
      }
      // Off is stored as 0. The check above leaves only "1", "2" and "4" for stod, so it cannot
      // throw here.
      o.game_speed = v == "off" ? 0 : std::stod(v);
    } else if (a == "--mode") {
      if (!value(o.mode)) return false;
      if (o.mode != "arcade" && o.mode != "relax") {
        error = "--mode is arcade or relax, not \"" + o.mode + "\"";
        return false;
      }
    } else if (a == "--save-dir") {
      if (!value(o.save_dir)) return false;
    } else if (a == "--start") {
      if (!value(o.start)) return false;
    } else if (a == "--layout") {
      if (!value(o.layout)) return false;
    } else if (a == "--input") {
      if (!value(o.input)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--trace") {
      if (!value(o.trace)) return false;
    } else if (a == "--audio") {
      if (!value(o.audio)) return false;
    } else if (a == "--bot") {
      if (!value(o.bot)) return false;
      // The strength found is thrown away and only the name is kept. run_bot looks the name up
      // again without testing the result, so an unknown name has to be stopped here.
      if (bot::Strength s; !bot::strength_named(o.bot, s)) {
        error = std::string("--bot is ") + bot::strength_names + ", not \"" + o.bot + "\"";
        return false;
      }
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--progress-code") {
      o.progress_code = true;
    } else if (a == "--enter-code") {
      if (!value(o.enter_code)) return false;
    } else if (a == "--replay-out") {
      if (!value(o.replay_out)) return false;
    } else if (a == "--verify") {
      if (!value(o.verify)) return false;
    } else if (a == "--replay-script") {
      if (!value(o.replay_script)) return false;
    } else if (a == "--replay-text") {
      if (!value(o.replay_text)) return false;
    } else if (a == "--watch") {
      if (!value(o.watch)) return false;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  if (!o.layout.empty() && o.start.empty()) {
    error = "--layout replaces the layout of the --start room: give --start too";
    return false;
  }
  // The second check runs only if the first passes, so the message is that of the first rule
  // broken.
  return check_bot_options(o, error) && check_replay_options(o, error);
}

}  // namespace app
