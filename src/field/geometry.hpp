// The field's geometry: ten columns of 48-pixel cells on a 480 x 854 portrait screen, the top row
// at the top edge, the launcher below the field and the bottom line just under the launcher.
#pragma once

namespace brelvonda::grid {

inline constexpr double cell = 48;       // a cell's side, the distance between two rows
inline constexpr double half_cell = 24;  // from a cell's edge to its centre
inline constexpr int columns = 10;
inline constexpr double screen_width = 480;
inline constexpr double screen_height = 854;
inline constexpr double top_row_y = 24;       // the centre of the top row
inline constexpr double entry_row_y = -24;    // a push's new row comes in here, above the top row
inline constexpr double launcher_y = 649;     // the launcher's row
inline constexpr double bottom_line_y = 668;  // a field piece that reaches it fails the level
inline constexpr double lowest_row_y = 840;   // the centre of the lowest row on the screen
// The rows a room's layout may fill, from the top row down to the last row clear of the
// launcher's: one more would stand on the launcher.
inline constexpr int layout_rows = 13;
static_assert(top_row_y + cell * (layout_rows - 1) + half_cell <= launcher_y - half_cell &&
              top_row_y + cell * layout_rows + half_cell > launcher_y - half_cell);
inline constexpr double bar_x = 13, bar_y = 744;  // the timer bar

// The centre of column k (0 to 9), and the left edge of its touch zone.
constexpr double column_x(int k) {
  return half_cell + cell * k;
}
constexpr double column_left(int k) {
  return cell * k;
}

}  // namespace brelvonda::grid
