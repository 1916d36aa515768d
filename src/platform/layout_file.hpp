// The reader of room layout files: a grid of cells a row from the top row down, `.` for empty or
// a piece letter with an optional `=F` frame; `#` comments; directive lines. The grid's width and
// height are the game's, passed in.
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

// The grid a layout fills: every row holds `columns` cells, and at most `max_rows` rows fit.
struct LayoutGrid {
  int columns = 0;
  int max_rows = 0;
};

// letters: every piece letter the game knows. False with err filled on the first error.
bool parse_layout(const std::string& text, const std::string& file, const std::string& letters,
                  LayoutGrid grid, ParsedLayout& out, LayoutError& err);

}  // namespace rt
