// What the player sees in the drawn frame: the held ball, the corner numbers, the level-end
// panels. Pixels are read from the frame that a frontend would show.
#include <cmath>

#include "harness.hpp"

namespace {

using testing_game::Harness;

double channel_gap(rt::Pixel a, rt::Pixel b) {
  return std::max({std::abs(int(rt::red_of(a)) - int(rt::red_of(b))),
                   std::abs(int(rt::green_of(a)) - int(rt::green_of(b))),
                   std::abs(int(rt::blue_of(a)) - int(rt::blue_of(b)))});
}

// After a collect the launcher shows the ball it holds, at the colour and look the ball had on
// the field: the pixels round the ball's symbol match, though the launcher is drawn over it.
TEST(Screen, TheHeldBallShowsInTheLauncherAtItsFieldColour) {
  for (const int colour : {1, 6, 12, 18}) {
    SCOPED_TRACE(colour);
    const std::string k = std::to_string(colour);
    Harness h("room_nivel_20",
              "colours fixed\n"
              ". . . . o=" +
                  k + " . . . . .\n");
    h.step(2);
    const rt::Image before = h.render();
    h.tap_column(4, 45);
    const rt::Image held = h.render();
    // The ball's flanks, left and right of its symbol, in the top row and in the launcher.
    for (const int dx : {-15, -14, 14, 15})
      for (const int dy : {-3, 0, 3}) {
        const rt::Pixel on_field = before.at(216 + dx, 24 + dy);
        const rt::Pixel in_launcher = held.at(216 + dx, 649 + dy);
        EXPECT_LE(channel_gap(on_field, in_launcher), 6) << dx << "," << dy;
      }
  }
}

}  // namespace
