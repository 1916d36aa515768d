/*
 * Parses an input script into commands, line by line. Each line loses its comment, is split into
 * words, and is checked in full before its command is appended. The commands come out in the
 * file's order, with no demand that the steps rise, so whoever plays them has to sort them by
 * step. The first bad line ends the parse, and the commands of the lines before it stay in the
 * output.
 */
#include "app/script.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {
bool number(const std::string& t, double& out) {
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole word must be used up, so "12px" is refused. The second test turns away "inf", "nan"
  // and values too large for a double, such as "1e999", all of which strtod accepts.
  if (*end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}
// Goes through double, so "1e3" is taken as 1000 while "2.5" is refused. The limit of 1e15 lies
// below 2^53, where doubles still hold each whole number exactly, and keeps the cast in range.
bool whole(const std::string& t, long long& out) {
  double v = 0;
  if (!number(t, v) || v != std::floor(v) || std::fabs(v) > 1e15) return false;
  out = static_cast<long long>(v);
  return true;
}
}  // namespace

bool parse_script(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out,
                  std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // A "#" starts a comment anywhere in the line, even inside a word.
    const auto hash = line.find('#');
    if (hash != std::string::npos) line = line.substr(0, hash);
    std::istringstream words_in(line);
    std::vector<std::string> w;
    for (std::string s; words_in >> s;)
      w.push_back(s);
    // Blank and comment lines are skipped after being counted, so the numbers in messages match an
    // editor's.
    if (w.empty()) continue;
    // Returns false itself, so that a check can set the message and leave the parse in one
    // statement.
    const auto fail = [&](const std::string& problem) {
      // One append at a time: GCC 12 at -O3 warns (wrongly) of an overlapping copy otherwise.
      error.assign(file).append(":").append(std::to_string(n)).append(": ").append(problem);
      return false;
    };
    ScriptCommand c;
    c.line = n;
    if (!whole(w[0], c.step) || c.step < 1) {
      return fail("a command starts with its step, a whole number 1 or more, not \"" + w[0] + "\"");
    }
    if (w.size() < 2) return fail("a step number needs a command after it");
    const std::string& cmd = w[1];
    if (cmd == "press" || cmd == "hold") {
      // The counts include the step and the command: "12 press 24 300" is four words, and a hold
      // has its length as the fifth.
      const std::size_t want = cmd == "press" ? 4 : 5;
      if (w.size() != want) {
        return fail(cmd == "press" ? "press takes X Y" : "hold takes X Y N");
      }
      if (!number(w[2], c.x) || !number(w[3], c.y)) return fail(cmd + ": X and Y are numbers");
      c.type = cmd == "press" ? ScriptCommand::Type::press : ScriptCommand::Type::hold;
      // For a press the length is not read and stays at its default of 1.
      if (cmd == "hold" && (!whole(w[4], c.length) || c.length < 1)) {
        return fail("hold: N is a whole number of steps, 1 or more");
      }
    } else if (cmd == "back") {
      if (w.size() != 2) return fail("back takes nothing after it");
      c.type = ScriptCommand::Type::back;
    } else if (cmd == "key") {
      if (w.size() != 3) return fail("key takes one NAME");
      // The back key has a command of its own; as a key it means the same.
      if (w[2] == "back") {
        c.type = ScriptCommand::Type::back;
      } else if (rt::key_named(w[2].c_str(), c.key)) {
        c.type = ScriptCommand::Type::key;
      } else {
        return fail("key: unknown key \"" + w[2] +
                    "\" (left, right, up, down, confirm, pause, push, hint, back)");
      }
    } else if (cmd == "text") {
      if (w.size() != 3) return fail("text takes one WORD, with no space in it");
      for (const char ch : w[2]) {
        // This also refuses each byte of a UTF-8 character beyond ASCII, whether char is signed or
        // not.
        if (ch < ' ' || ch > '~') return fail("text: only printable ASCII characters are typed");
      }
      c.type = ScriptCommand::Type::text;
      c.text = w[2];
    } else if (cmd == "dump" || cmd == "screenshot") {
      if (w.size() != 3) return fail(cmd + " takes one FILE");
      c.type = cmd == "dump" ? ScriptCommand::Type::dump : ScriptCommand::Type::screenshot;
      c.file = w[2];
    } else {
      return fail("unknown command \"" + cmd +
                  "\" (press, hold, back, key, text, dump, screenshot)");
    }
    out.push_back(c);
  }
  return true;
}

}  // namespace app
