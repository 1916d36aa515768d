// What the player sees in the drawn frame: the held ball, the corner numbers, the level-end
// panels. Pixels are read from the frame that a frontend would show.
#include <algorithm>
#include <cmath>

#include "field/player.hpp"
#include "fx/fondo_explosion.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"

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

// The opaque pixels of a look drawn with its origin at (x, y) are what the frame shows there,
// within the box (x0, y0)-(x1, y1) of the look; false names the first pixel that differs.
::testing::AssertionResult shows_look(const rt::Image& frame, const rt::Sprite& look, int x, int y,
                                      int x0, int y0, int x1, int y1) {
  const rt::Image& art = look.frames.at(0);
  const int left = x - int(look.xorigin), top = y - int(look.yorigin);
  for (int ly = y0; ly < y1; ++ly)
    for (int lx = x0; lx < x1; ++lx) {
      const rt::Pixel want = art.at(lx, ly);
      if (rt::alpha_of(want) < 255) continue;
      if (channel_gap(frame.at(left + lx, top + ly), want) > 2)
        return ::testing::AssertionFailure() << "at " << left + lx << "," << top + ly;
    }
  return ::testing::AssertionSuccess();
}

// The bonus count sends a popup from every empty row up the field to the score counter; they
// pass behind the level-completed panel, whose title and stars stay whole all the while.
TEST(Screen, NoPopupCrossesTheLevelCompletedPanel) {
  Harness h("room_nivel_1", "colours fixed\no=0 . . . . . . . . .\n");
  h.step(2);
  h.g().score = *h.g().puntos_sig_nivel;
  const rt::Sprite& panel =
      h.world->sprites().get(h.world->sprites().find("spr_cartel_level_completed"));
  int popups_seen = 0;
  for (int n = 0; n < 320; ++n) {
    const rt::Image frame = h.render();
    if (n < 40) continue;  // the panel slides in
    popups_seen = std::max(popups_seen, h.world->count<brelvonda::puntos_level_completed>());
    // The title and the stars: the card from its top down to the tap hint.
    ASSERT_TRUE(shows_look(frame, panel, 240, 300, 20, 20, 380, 170)) << "step " << n;
  }
  EXPECT_GT(popups_seen, 0);
}

// The panel is not quite opaque: a popup behind it would show through and run into the bonus
// count's number. The same level end is played twice, once with piece, bonus and chain popups
// made where the panels stand; the panels and the band under the bonus box, where the chain
// sign would peek out, are drawn the same in both.
TEST(Screen, NoPopupShowsThroughTheLevelEndPanels) {
  const auto play = [](bool popups) {
    Harness h("room_nivel_1", "colours fixed\no=0 . . . . . . . . .\n");
    h.step(2);
    h.g().score = *h.g().puntos_sig_nivel;
    h.step(60);  // the panels come to rest; the bonus count is under way
    if (popups) {
      for (const auto& [x, y] : {std::pair{120.0, 330.0}, {360, 240}, {240, 420}, {440, 400}}) {
        brelvonda::points_popup(*h.world, x, y);
        brelvonda::bonus_popup(*h.world, x, y);
      }
      brelvonda::chain_popup(*h.world);
      h.world->destroy_all<brelvonda::fondo_explosion>();  // its screen flash is not looked at
    }
    std::vector<rt::Image> frames;
    for (int n = 0; n < 8; ++n)
      frames.push_back(h.render());
    return frames;
  };
  const std::vector<rt::Image> plain = play(false), with_popups = play(true);
  for (std::size_t n = 0; n < plain.size(); ++n) {
    SCOPED_TRACE(n);
    int differ = 0;
    for (int y = 130; y < 560; ++y)
      for (int x = 0; x < 480; ++x)
        differ += channel_gap(plain[n].at(x, y), with_popups[n].at(x, y)) > 0 ? 1 : 0;
    EXPECT_EQ(differ, 0);
  }
}

// A popup from the last column and the launcher under the first are drawn whole, inside the
// screen: the popup keeps clear of the right edge, the launcher's outer claw of the left one.
TEST(Screen, PopupsAndTheLauncherAtTheEdgesShowWhole) {
  const auto popup_frame = [](bool popup) {
    Harness h("room_nivel_3", "", 1, 4);
    h.step(2);
    if (popup) {
      brelvonda::bonus_popup(*h.world, 456, 400);  // the first grows from nothing
      brelvonda::bonus_popup(*h.world, 456, 400);
    }
    return h.render();
  };
  const rt::Image without = popup_frame(false), with = popup_frame(true);
  int drawn = 0, at_edge = 0;
  for (int y = 340; y < 460; ++y)
    for (int x = 300; x < 480; ++x) {
      const bool differs = channel_gap(without.at(x, y), with.at(x, y)) > 8;
      drawn += differs ? 1 : 0;
      at_edge += differs && x >= 476 ? 1 : 0;
    }
  EXPECT_GT(drawn, 200);
  EXPECT_EQ(at_edge, 0);

  Harness h("room_nivel_3", "", 1, 4);
  h.step(2);
  const rt::Sprite& look = h.world->sprites().get(h.world->sprites().find("spr_player"));
  int outer_claw = 0;  // the launcher's opaque pixels left of its column's cell
  for (int ly = 0; ly < look.height; ++ly)
    for (int lx = 0; lx < int(look.xorigin) - 24; ++lx)
      outer_claw += rt::alpha_of(look.frames.at(0).at(lx, ly)) == 255 ? 1 : 0;
  ASSERT_GT(outer_claw, 0);
  for (const auto& [column, shown_x] : {std::pair{0, 32}, {9, 448}}) {
    SCOPED_TRACE(column);
    h.tap_column(column, 45);
    const rt::Image frame = h.render();
    const int y = int(h.world->first<brelvonda::player>()->y);
    EXPECT_TRUE(shows_look(frame, look, shown_x, y, 0, 0, look.width, look.height));
  }
}

// How many pixels of the box (x0, y0)-(x1, y1) differ from the backdrop behind them.
int drawn_over_backdrop(const rt::Image& frame, const rt::Image& backdrop, int x0, int y0, int x1,
                        int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      n += channel_gap(frame.at(x, y), backdrop.at(x, y)) > 8 ? 1 : 0;
  return n;
}

// The target (bottom left) and the best score (bottom right) keep 4 pixels clear of the
// screen's edges, however long they are, and each has its label above it.
TEST(Screen, TheCornerNumbersStayInsideTheScreenUnderTheirLabels) {
  Harness h("room_nivel_3", "", 1, 4);
  h.step(2);
  ASSERT_EQ(h.g().pantalla,
            brelvonda::Weather::day);  // a dry day: nothing else is drawn over the panel's corners
  h.g().hscore = 8888888;
  h.g().puntos_sig_nivel = 8888888;
  const rt::Image frame = h.render();
  const rt::Image& sky =
      h.world->sprites().get(h.world->sprites().find("spr_fondo_dia")).frames.at(0);
  EXPECT_EQ(drawn_over_backdrop(frame, sky, 0, 850, 480, 854), 0);  // the bottom edge
  EXPECT_EQ(drawn_over_backdrop(frame, sky, 0, 780, 4, 854), 0);    // the left edge
  EXPECT_EQ(drawn_over_backdrop(frame, sky, 476, 780, 480, 854), 0);
  // Both numbers are there, and a label above each.
  EXPECT_GT(drawn_over_backdrop(frame, sky, 4, 826, 100, 850), 100);
  EXPECT_GT(drawn_over_backdrop(frame, sky, 380, 826, 476, 850), 100);
  EXPECT_GT(drawn_over_backdrop(frame, sky, 4, 806, 100, 822), 20);
  EXPECT_GT(drawn_over_backdrop(frame, sky, 380, 806, 476, 822), 20);
}

double brightness(rt::Pixel p) {
  return (rt::red_of(p) + rt::green_of(p) + rt::blue_of(p)) / 3.0;
}

// With fewer flashes asked for, a screen flash and the thunder dim the screen a little instead
// of turning it white; and the game plays exactly the same, step for step.
TEST(Screen, ReducedFlashesDimTheScreenAndChangeNothingElse) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    Harness h("room_nivel_3", "", 1, 4);
    h.world->set_reduced_flashes(reduced);
    h.step(2);
    const rt::Image before = h.render();
    for (const char* kind : {"fondo_explosion", "relamapgo_y_trueno"}) {
      SCOPED_TRACE(kind);
      h.world->create(h.world->kind_named(kind), 0, 0);
      const rt::Image flash = h.render();
      for (const auto& [x, y] : {std::pair{240, 427}, {60, 400}, {420, 300}}) {
        const double was = brightness(before.at(x, y)), now = brightness(flash.at(x, y));
        if (reduced) {
          EXPECT_LE(now, was) << x << "," << y;
          EXPECT_GT(now, was * 0.5) << x << "," << y;
        } else {
          EXPECT_GT(now, was + 25) << x << "," << y;
        }
      }
      h.step(45);
    }
  }
  // Flashes on or off, the same shots give the same dumps and the same trace.
  std::string dumps[2], traces[2];
  for (const bool reduced : {false, true}) {
    Harness h("room_nivel_3", "", 1, 4);
    h.world->set_reduced_flashes(reduced);
    h.step(2);
    for (int k = 0; k < 6; ++k) {
      h.render(
          rt::InputFrame{{{24 + 48.0 * ((k * 3) % 10), 300}}, {{24 + 48.0 * ((k * 3) % 10), 300}}});
      for (int n = 0; n < 45; ++n)
        h.render();
    }
    dumps[reduced] = h.world->dump_json();
    for (const auto& line : h.trace.lines())
      traces[reduced] += line + "\n";
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_NE(traces[0].find("\"sound\""), std::string::npos);
}

// The bright flashes a run of frames shows, by the step each began: the frame's mean brightness
// a tenth of the range above the room's own, after it was back near it. (The soft dim darkens
// the room, and its fading out is no bright flash.)
double mean_brightness(const rt::Image& frame) {
  double sum = 0;
  for (int y = 0; y < frame.height; y += 4)
    for (int x = 0; x < frame.width; x += 4)
      sum += brightness(frame.at(x, y));
  return sum / ((frame.height / 4) * (frame.width / 4));
}

std::vector<int> flashes_seen(Harness& h, int steps, const std::function<void(int)>& at_step) {
  const double room = mean_brightness(h.render());
  std::vector<int> starts;
  bool bright = false;
  for (int n = 0; n < steps; ++n) {
    at_step(n);
    const double mean = mean_brightness(h.render());
    if (!bright && mean > room + 25.5) {
      starts.push_back(n);
      bright = true;
    } else if (bright && mean < room + 10) {
      bright = false;
    }
  }
  return starts;
}

// The most flashes that began within any one second.
int most_in_a_second(const std::vector<int>& starts) {
  int most = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    int in = 0;
    for (std::size_t j = i; j < starts.size() && starts[j] - starts[i] < 60; ++j)
      ++in;
    most = std::max(most, in);
  }
  return most;
}

// Thunder flickers three times in 39 steps; a clear's flash in the same second would be a fourth:
// it shows as the soft dim, while the flash itself (its instance, its timing) is the same.
TEST(Screen, NoMoreThanThreeFlashesInAnySecond) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> made;  // step, kind
    int seen;                                       // flashes seen in the busiest second
  };
  const Case cases[] = {
      {"thunder alone", {{5, "relamapgo_y_trueno"}}, 3},
      {"thunder and a clear's flash", {{5, "relamapgo_y_trueno"}, {30, "fondo_explosion"}}, 3},
      {"a clear's flash, then thunder", {{5, "fondo_explosion"}, {20, "relamapgo_y_trueno"}}, 3},
      {"two clears' flashes a second apart", {{5, "fondo_explosion"}, {65, "fondo_explosion"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h("room_nivel_3", "", 1, 4);
    h.step(2);
    int made = 0;
    const auto starts = flashes_seen(h, 150, [&](int n) {
      for (const auto& [at, kind] : c.made) {
        if (at == n) {
          h.world->create(h.world->kind_named(kind), 0, 0);
          ++made;
        }
      }
    });
    EXPECT_EQ(made, int(c.made.size()));
    EXPECT_EQ(most_in_a_second(starts), c.seen) << starts.size() << " flashes in all";
  }
}

}  // namespace

// A frontend that falls behind runs several steps in one frame and draws only the last: a step
// without a frame to draw into must do what a drawn step does. A busy level is played with the
// same taps twice, drawn every step and drawn every third step; the whole world and its trace
// are the same.
TEST(Screen, StepsLeftUndrawnPlayAsDrawnOnes) {
  const auto play = [](int draw_every) {
    Harness h("room_nivel_48", "", 1, 11);
    rt::Image frame(480, 854);
    for (int n = 0; n < 900; ++n) {
      rt::InputFrame input;
      if (n % 25 == 0) {
        const double x = 24 + 48.0 * ((n / 25 * 3) % 10), y = n % 50 == 0 ? 300 : 760;
        input.pressed.push_back({x, y});
        input.held.push_back({x, y});
      }
      h.world->set_frame_target(n % draw_every == 0 ? &frame : nullptr);
      h.world->step(input);
    }
    h.world->set_frame_target(nullptr);
    return std::make_pair(h.world->dump_json(), h.trace.lines());
  };
  const auto every = play(1), some = play(3);
  EXPECT_EQ(every.first, some.first);
  EXPECT_EQ(every.second, some.second);
  // The taps made the level play: collects, shots and matches.
  const auto explosions =
      std::count_if(every.second.begin(), every.second.end(),
                    [](const auto& l) { return l.find("snd_explosion") != std::string::npos; });
  EXPECT_GE(explosions, 2);
}
