// The reader of room layout files: a grid of ten cells a row from the top row down, `.` for
// empty or a piece letter with an optional `=F` frame; `#` comments; directive lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt {

struct LayoutCell {
  int row = 0;     // 0 = top row
  int column = 0;  // 0 = left column
  char letter = '.';
  std::optional<int> frame;
  int line = 0;  // line of the file, 1 first
};

struct ParsedLayout {
  std::vector<LayoutCell> cells;  // row by row, left to right
  bool colours_fixed = false;
  int rows = 0;
};

struct LayoutError {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;  // "file:line: message"
};

inline constexpr int layout_columns = 10;
inline constexpr int layout_max_rows = 13;

// letters: every piece letter the game knows. False with err filled on the first error.
bool parse_layout(const std::string& text, const std::string& file, const std::string& letters,
                  ParsedLayout& out, LayoutError& err);

}  // namespace rt
