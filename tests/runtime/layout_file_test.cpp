// The layout reader knows no game: the grid's width and height are what its caller passes.
#include <gtest/gtest.h>

#include <string>

#include "platform/layout_file.hpp"

namespace {

TEST(LayoutFile, TheGridIsTheCallersWidthAndHeight) {
  struct Case {
    const char* name;
    rt::LayoutGrid grid;
    const char* text;
    const char* error;                  // "" when the layout is read
    int rows = 0, pieces = 0;           // when it is read
    int last_row = 0, last_column = 0;  // of the last piece
  };
  const Case cases[] = {
      {"four wide", {4, 2}, "a . . b\n. a . .\n", "", 2, 3, 1, 1},
      {"ten wide", {10, 13}, "a . . . . . . . . b\n", "", 1, 2, 0, 9},
      {"a row of another width",
       {4, 2},
       "a . . b\na . . b . .\n",
       "f:2: a row has 4 cells, this one has 6"},
      {"one row too many", {3, 2}, "a . .\n. a .\n. . a\n", "f:3: at most 2 rows fit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::ParsedLayout out;
    rt::LayoutError err;
    const bool read = rt::parse_layout(c.text, "f", "ab", c.grid, out, err);
    if (*c.error) {
      EXPECT_FALSE(read);
      EXPECT_EQ(err.text().rfind(c.error, 0), 0u) << err.text();
      continue;
    }
    ASSERT_TRUE(read) << err.text();
    EXPECT_EQ(out.rows, c.rows);
    ASSERT_EQ(int(out.cells.size()), c.pieces);
    EXPECT_EQ(out.cells.back().row, c.last_row);
    EXPECT_EQ(out.cells.back().column, c.last_column);
  }
}

}  // namespace
