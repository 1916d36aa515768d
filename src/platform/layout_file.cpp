/*
 * Turns the text of a room layout into a list of placed letters, stopping at the first error. Each
 * line is split at whitespace; what is neither blank nor a # line is a directive or a row, and a
 * row's words are checked one by one and appended as cells. On failure the output keeps whatever
 * was read before the error, so a caller must go by the returned bool.
 */
#include "platform/layout_file.hpp"

#include <cstdlib>
#include <sstream>

namespace rt {

std::string LayoutError::text() const {
  return file + ":" + std::to_string(line) + ": " + message;
}

namespace {
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w)
    words.push_back(w);
  return words;
}

bool parse_cell(const std::string& word, const std::string& letters, LayoutCell& cell,
                std::string& problem) {
  if (word == ".") return true;
  // A word is one letter, or at least three characters with = as the second: a=7 passes, a= and ab
  // do not.
  if (word.size() != 1 && (word.size() < 3 || word[1] != '=')) {
    problem = "cell \"" + word + "\" is not a letter or letter=frame";
    return false;
  }
  if (letters.find(word[0]) == std::string::npos) {
    problem = "unknown letter \"" + std::string(1, word[0]) + "\" in cell " +
              std::to_string(cell.column + 1);
    return false;
  }
  cell.letter = word[0];
  if (word.size() > 1) {
    const std::string digits = word.substr(2);
    char* end = nullptr;
    const long f = std::strtol(digits.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so *end catches 7x; a number too big for
    // long comes back clamped and fails the range check.
    if (digits.empty() || *end != '\0' || f < 0 || f > 99) {
      problem = "bad frame \"" + digits + "\" in cell " + std::to_string(cell.column + 1) +
                " (a whole number 0 to 99)";
      return false;
    }
    cell.frame = int(f);
  }
  return true;
}
}  // namespace

bool parse_layout(const std::string& text, const std::string& file, const std::string& letters,
                  LayoutGrid grid, ParsedLayout& out, LayoutError& err) {
  out = {};
  err = {file, 0, {}};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and # lines are skipped, so that errors and cells carry the file's own
    // line numbers.
    ++number;
    const auto words = split(line);
    if (words.empty() || words[0][0] == '#') continue;
    err.line = number;
    if (words[0] == "colours") {
      if (words.size() == 2 && (words[1] == "fixed" || words[1] == "dealt")) {
        out.colours_fixed = words[1] == "fixed";
        continue;
      }
      err.message = "the colours directive is \"colours fixed\" or \"colours dealt\"";
      return false;
    }
    if (int(words.size()) != grid.columns) {
      err.message = "a row has " + std::to_string(grid.columns) + " cells, this one has " +
                    std::to_string(words.size());
      return false;
    }
    // rows counts the rows already read: with max_rows 10, the eleventh is refused.
    if (out.rows >= grid.max_rows) {
      err.message = "at most " + std::to_string(grid.max_rows) + " rows fit above the launcher";
      return false;
    }
    for (int c = 0; c < grid.columns; ++c) {
      LayoutCell cell;
      cell.row = out.rows;
      cell.column = c;
      cell.line = number;
      std::string problem;
      if (!parse_cell(words[std::size_t(c)], letters, cell, problem)) {
        err.message = problem;
        return false;
      }
      if (cell.letter != '.') out.cells.push_back(cell);
    }
    ++out.rows;
  }
  err.line = 0;
  return true;
}

}  // namespace rt
