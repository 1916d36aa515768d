// Input scripts: one command a line, each stamped with the step it happens in.
#pragma once

#include <string>
#include <vector>

#include "platform/input.hpp"

namespace app {

struct ScriptCommand {
  enum class Type { press, hold, back, key, text, dump, screenshot };
  long long step = 0;
  Type type = Type::press;
  double x = 0, y = 0;
  long long length = 1;  // steps a touch is held
  std::string file;
  int line = 0;
  rt::Key key = rt::Key::confirm;
  std::string text = {};  // what a text command types
};

// False with "file:line: problem" in error on the first bad line.
bool parse_script(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out,
                  std::string& error);

}  // namespace app
