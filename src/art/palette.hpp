// The nineteen ball colours (frames 0 to 18 of every piece look), and the colours of the
// vertical bomb (frame 19).
#pragma once

#include "art/colour.hpp"

namespace art {

inline constexpr int ball_colours = 19;
inline constexpr int vertical_bomb_frame = 19;

// Colour k of the balls, 0..18; frame 19 answers the vertical bomb's dark body.
Rgb ball_rgb(int frame);
// The same as the game's 0xBBGGRR integer, for effects drawn in a ball's colour.
rt::Colour ball_colour(int frame);

// The bright colour of the vertical bomb's blast mark.
inline constexpr Rgb vertical_bomb_mark = hex(0xFFE45C);

}  // namespace art
