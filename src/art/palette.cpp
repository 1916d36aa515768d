#include "art/palette.hpp"

namespace art {

namespace {
// The first colours are the ones the early levels deal, so they are the easiest to tell apart;
// every pair stays far apart in lightness or hue.
constexpr Rgb colours[ball_colours + 1] = {
    hex(0xE8322F),  // red
    hex(0x2060E8),  // blue
    hex(0x2FB344),  // green
    hex(0xFFD526),  // yellow
    hex(0x8B3FD0),  // purple
    hex(0xFF8A1A),  // orange
    hex(0x29D3F0),  // cyan
    hex(0xFF5FB8),  // pink
    hex(0xECECF2),  // white
    hex(0x3C3C48),  // charcoal
    hex(0x8A5329),  // brown
    hex(0xB2EB2A),  // lime
    hex(0x1F2B8F),  // navy
    hex(0x11948A),  // teal
    hex(0x8E1538),  // maroon
    hex(0xB9A2FF),  // lavender
    hex(0x7D7A1E),  // olive
    hex(0xFFB090),  // peach
    hex(0x7FC4FF),  // sky
    hex(0x24242C),  // the vertical bomb
};
}  // namespace

Rgb ball_rgb(int frame) {
  return colours[frame < 0 ? 0 : frame > ball_colours ? ball_colours : frame];
}

rt::Colour ball_colour(int frame) {
  return to_game_colour(ball_rgb(frame));
}

}  // namespace art
