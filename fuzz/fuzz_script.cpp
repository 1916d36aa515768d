// The input-script reader on any text, and a walk of what it accepts: every touch the script
// starts is pressed in its own step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "app/script_player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<app::ScriptCommand> script;
  std::string error;
  if (!app::parse_script(text, "fuzz.txt", script, error)) {
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
  }
  // Walk the first few thousand steps (a script may name steps far beyond).
  const long long last = 5000;
  std::size_t touches = 0, expected = 0;
  for (const auto& c : script) {
    if (c.step < 1) std::abort();
    const bool touch =
        c.type == app::ScriptCommand::Type::press || c.type == app::ScriptCommand::Type::hold;
    expected += touch && c.step <= last;
  }
  app::ScriptPlayer player(script);
  for (long long step = 1; step <= last; ++step) {
    const rt::InputFrame f = player.advance(step);
    if (f.held.size() < f.pressed.size()) std::abort();
    touches += f.pressed.size();
  }
  if (touches != expected) std::abort();
  return 0;
}
