// The desktop window's arithmetic: where the field sits in a window, where a click lands on it,
// how real time becomes steps, how pointers become a step's touches, and a gamepad its keys.
#include <gtest/gtest.h>

#include "harness.hpp"

#include <cmath>
#include <cstdint>

#include "platform/frontend/gamepad.hpp"
#include "platform/frontend/letterbox.hpp"
#include "platform/frontend/pacing.hpp"
#include "platform/frontend/pause.hpp"
#include "platform/frontend/pause_overlay.hpp"
#include "platform/frontend/pointers.hpp"
#include "platform/frontend/replay_bar.hpp"
#include "platform/frontend/software_gl.hpp"

namespace {

using frontend::fit_field;
using frontend::fit_field_whole;
using frontend::PointerId;
using frontend::PointerTracker;
using frontend::StepClock;
using frontend::Viewport;
using frontend::window_to_field;

constexpr int field_w = 480;
constexpr int field_h = 854;

void expect_viewport(const Viewport& v, const Viewport& want) {
  EXPECT_EQ(v.x, want.x);
  EXPECT_EQ(v.y, want.y);
  EXPECT_EQ(v.w, want.w);
  EXPECT_EQ(v.h, want.h);
}

TEST(DesktopLetterbox, FieldFitsCentredWithItsAspect) {
  struct Case {
    int area_w, area_h;
    Viewport want;
  };
  const Case cases[] = {
      {480, 854, {0, 0, 480, 854}},     // the field's own size
      {960, 1708, {0, 0, 960, 1708}},   // twice as large
      {1000, 854, {260, 0, 480, 854}},  // bars left and right
      {480, 1000, {0, 73, 480, 854}},   // bars above and below
      {800, 400, {287, 0, 225, 400}},   // a wide window
      {388, 691, {0, 0, 388, 690}},     // the starting size on a 768-high screen
      {1, 1, {0, 0, 1, 1}},             // a tiny window still has a field of one pixel
  };
  for (const Case& c : cases) {
    const Viewport v = fit_field(c.area_w, c.area_h, field_w, field_h);
    SCOPED_TRACE(::testing::Message() << c.area_w << "x" << c.area_h);
    expect_viewport(v, c.want);
  }
}

TEST(DesktopLetterbox, EmptyWindowGivesAUsableViewport) {
  // A minimised window reports 0 x 0; mapping through it must not divide by zero.
  const Viewport v = fit_field(0, 0, field_w, field_h);
  EXPECT_GE(v.w, 1);
  EXPECT_GE(v.h, 1);
  const rt::Touch t = window_to_field(10, 10, v, field_w, field_h);
  EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
}

TEST(DesktopLetterbox, ScaledOnTheProcessorTheFieldFitsInWholeMultiples) {
  struct Case {
    int area_w, area_h;
    Viewport want;
  };
  const Case cases[] = {
      {1152, 921, {336, 33, 480, 854}},      // 90% of a 1280 x 1024 screen: the field's own size
      {1728, 972, {624, 59, 480, 854}},      // 90% of 1920 x 1080: still once, not 1.14 times
      {3456, 1944, {1248, 118, 960, 1708}},  // 90% of a 3840 x 2160 screen: twice
      {480, 854, {0, 0, 480, 854}},          // exactly once
      {1000, 700, {303, 0, 393, 700}},       // smaller than the field: scaled down as before
  };
  for (const Case& c : cases) {
    const Viewport v = fit_field_whole(c.area_w, c.area_h, field_w, field_h);
    SCOPED_TRACE(::testing::Message() << c.area_w << "x" << c.area_h);
    expect_viewport(v, c.want);
  }
}

// The pause control stands beside the field, never on it, and is at least a finger wide at the
// screen's density; the field keeps its aspect, and its size wherever a band was free already.
TEST(FrontendPlacement, ThePauseControlStandsOutsideTheField) {
  struct Case {
    const char* screen;
    int w, h;      // CSS pixels
    double ratio;  // device pixels a CSS pixel
    bool shrinks;  // no band was free: the field gives up a strip
  };
  const Case cases[] = {
      {"phone 390 x 844", 390, 844, 3, false},
      {"tablet 820 x 1180", 820, 1180, 2, false},
      {"phone of the field's aspect", 360, 640, 2, true},
      {"the field's own size", 480, 854, 1, true},
      {"wide window", 1000, 700, 1, false},
      {"phone sideways", 844, 390, 3, false},
      {"desktop window with its band", 480, 918, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const int aw = int(c.w * c.ratio), ah = int(c.h * c.ratio);
    const frontend::Placement p = frontend::place_field(aw, ah, field_w, field_h, c.ratio);
    const Viewport& f = p.field;
    const Viewport& k = p.control;
    EXPECT_GE(k.w, 44 * c.ratio);
    EXPECT_EQ(k.w, k.h);
    EXPECT_TRUE(k.x >= 0 && k.y >= 0 && k.x + k.w <= aw && k.y + k.h <= ah) << "off the screen";
    const bool apart = k.x >= f.x + f.w || k.x + k.w <= f.x || k.y >= f.y + f.h || k.y + k.h <= f.y;
    EXPECT_TRUE(apart) << "the control covers part of the field";
    EXPECT_NEAR(double(f.w) / f.h, double(field_w) / field_h, 0.01);
    const Viewport fitted = fit_field(aw, ah, field_w, field_h);
    EXPECT_EQ(f.h < fitted.h, c.shrinks);
    // No press on the field is the control's, wherever it falls.
    for (double y = f.y; y < f.y + f.h; y += 7)
      for (double x = f.x; x < f.x + f.w; x += 7)
        ASSERT_FALSE(frontend::inside(k, x, y)) << x << ", " << y;
  }
}

TEST(DesktopPresentation, OnlyARealGraphicsCardIsUsedThroughOpenGL) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"SWR (LLVM 12.0.0, 256 bits)", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Intel(R) Iris Xe)", false},
      {"Apple M1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::is_software_gl(c.renderer), c.software) << c.renderer;
}

TEST(DesktopLetterbox, WindowPointsLandOnTheField) {
  // 800 x 400: the field is 225 x 400 from x = 287, so a window unit is 480/225 field units.
  const Viewport v = fit_field(800, 400, field_w, field_h);
  struct Case {
    double wx, wy, fx, fy;
  };
  const Case cases[] = {
      {287, 0, 0, 0},                         // the field's top-left corner
      {287 + 112.5, 200, 240, 427},           // its centre
      {287 + 45, 100, 96, 213.5},             // a point inside
      {10, 200, 0, 427},                      // in the left bar: the left edge, same height
      {790, 200, field_w - 1.0 / 1024, 427},  // in the right bar: just inside the right edge
      {287 + 225, 400, field_w - 1.0 / 1024, field_h - 1.0 / 1024},  // the far corner
      {-50, -50, 0, 0},  // outside the window (a drag that left it)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wx << "," << c.wy);
    const rt::Touch t = window_to_field(c.wx, c.wy, v, field_w, field_h);
    EXPECT_NEAR(t.x, c.fx, 1e-9);
    EXPECT_NEAR(t.y, c.fy, 1e-9);
  }
}

TEST(DesktopLetterbox, MappedPointsStayInsideTheField) {
  // The far edges are open: every mapped point is a valid position on the field.
  const Viewport v = fit_field(1000, 854, field_w, field_h);
  for (int wx = -5; wx <= 1005; wx += 7) {
    for (int wy = -5; wy <= 860; wy += 11) {
      const rt::Touch t = window_to_field(wx + 0.5, wy + 0.5, v, field_w, field_h);
      ASSERT_GE(t.x, 0);
      ASSERT_LT(t.x, field_w);
      ASSERT_GE(t.y, 0);
      ASSERT_LT(t.y, field_h);
    }
  }
}

// Runs the clock for the given ticks, polled every 1..5 ms (a fixed jittery pattern), and
// returns the steps handed out.
std::int64_t run_clock(std::uint64_t frequency, std::uint64_t total_ticks) {
  StepClock clock(frequency, 60, 3);
  clock.restart(0);
  std::int64_t steps = 0;
  std::uint64_t now = 0;
  int n = 0;
  while (now < total_ticks) {
    now = std::min(total_ticks, now + frequency * std::uint64_t(1 + (n++ * 7) % 5) / 1000);
    steps += clock.due(now);
  }
  return steps;
}

TEST(DesktopPacing, SixtyStepsASecondWithoutDrift) {
  // An hour at several clock rates, some not divisible by 60: not a step gained or lost.
  for (const std::uint64_t frequency : {std::uint64_t(1000000000), std::uint64_t(3579545),
                                        std::uint64_t(1000007), std::uint64_t(1000)}) {
    SCOPED_TRACE(frequency);
    EXPECT_EQ(run_clock(frequency, frequency * 3600), 60 * 3600);
    // Part of a second: whole steps only, the rest owed.
    EXPECT_EQ(run_clock(frequency, frequency / 2 + frequency / 100), 30);
  }
}

TEST(DesktopPacing, AHitchCatchesUpAFewStepsThenCarriesOn) {
  const std::uint64_t f = 6000;  // 100 ticks a step
  StepClock clock(f, 60, 3);
  clock.restart(1000);
  EXPECT_EQ(clock.due(1000 + 250), 2);                // 2.5 steps late: two now, half a step owed
  EXPECT_EQ(clock.due(1000 + 300), 1);                // the owed half and half a step more
  EXPECT_EQ(clock.due(1000 + 300 + 2 * f), 3);        // two seconds lost: only the backlog
  EXPECT_EQ(clock.due(1000 + 300 + 2 * f + 100), 1);  // then one step per step's time
  EXPECT_EQ(clock.due(1000 + 300 + 2 * f + 150), 0);
}

// The browser's clock: five steps at most a frame, a quarter of a second owed at most. Frames
// that come late keep the rules at 60 a second while five steps a frame can make up for them;
// beyond that the rules slow down, and what is owed never grows past the quarter second.
TEST(DesktopPacing, LateFramesAreCaughtUpOverTheNextFrames) {
  const std::uint64_t f = 6000;  // 100 ticks a step
  struct Case {
    std::uint64_t frame_ticks;  // how far apart the frames come
    std::int64_t steps_in_ten_seconds;
  };
  for (const Case c :
       {Case{100, 600}, Case{150, 600}, Case{500, 600}, Case{700, 5 * 85}, Case{1000, 5 * 60}}) {
    SCOPED_TRACE(c.frame_ticks);
    StepClock clock(f, 60, 5, 15);
    clock.restart(0);
    std::int64_t steps = 0;
    for (std::uint64_t now = c.frame_ticks; now <= 10 * f; now += c.frame_ticks) {
      const int due = clock.due(now);
      ASSERT_LE(due, 5);
      ASSERT_LE(clock.owed(), 15);
      steps += due;
    }
    EXPECT_EQ(steps, c.steps_in_ten_seconds);
  }
  // One late frame among punctual ones: all of it is made up, a few steps a frame.
  StepClock clock(f, 60, 5, 15);
  clock.restart(0);
  EXPECT_EQ(clock.due(850), 5);
  EXPECT_EQ(clock.owed(), 3);
  EXPECT_EQ(clock.due(900), 4);  // the three owed and the one due since
  EXPECT_EQ(clock.due(1000), 1);
  // A two-second hitch: a quarter of a second is made up, the rest let go.
  EXPECT_EQ(clock.due(1000 + 2 * f), 5);
  EXPECT_EQ(clock.due(1000 + 2 * f), 5);
  EXPECT_EQ(clock.due(1000 + 2 * f), 5);
  EXPECT_EQ(clock.due(1000 + 2 * f), 0);
  EXPECT_EQ(clock.due(1000 + 2 * f + 100), 1);
}

TEST(DesktopPacing, RestartForgetsTheTimeAway) {
  const std::uint64_t f = 6000;
  StepClock clock(f, 60, 3);
  clock.restart(0);
  EXPECT_EQ(clock.due(150), 1);
  clock.restart(150 + 10 * f);  // ten seconds paused
  EXPECT_EQ(clock.due(150 + 10 * f + 99), 0);
  EXPECT_EQ(clock.due(150 + 10 * f + 100), 1);
}

TEST(DesktopPacing, AClockThatStepsBackCountsAsNoTime) {
  StepClock clock(6000, 60, 3);
  clock.restart(5000);
  EXPECT_EQ(clock.due(4000), 0);
  EXPECT_EQ(clock.due(5099), 0);
  EXPECT_EQ(clock.due(5100), 1);
}

TEST(DesktopPacing, TheWaitEndsWhenTheNextStepIsDue) {
  // 1000007 ticks a second: a step is 16666.78 ticks, never a whole number.
  const std::uint64_t f = 1000007;
  StepClock clock(f, 60, 3);
  std::uint64_t now = 12345;
  clock.restart(now);
  for (int n = 0; n < 200; ++n) {
    const std::uint64_t wait = clock.ticks_until_next();
    ASSERT_EQ(clock.due(now + wait - 1), 0) << "step " << n;
    now += wait;
    ASSERT_EQ(clock.due(now), 1) << "step " << n;
  }
}

constexpr PointerId mouse{-1, 0};
constexpr PointerId finger_a{7, 1};
constexpr PointerId finger_b{7, 2};

TEST(DesktopPointers, TypedTextKeepsPrintableCharactersAndIsTakenOnce) {
  PointerTracker p;
  p.text("7c\tH");
  p.text("\xc3\xa9-2");  // a letter outside ASCII is dropped
  p.erase();
  p.erase();
  const rt::InputFrame f = p.take_frame();
  EXPECT_EQ(f.text, "7cH-2");
  EXPECT_EQ(f.erase, 2);
  EXPECT_FALSE(f.back) << "erasing is no back key by itself";
  const rt::InputFrame next = p.take_frame();
  EXPECT_EQ(next.text, "");
  EXPECT_EQ(next.erase, 0);
}

TEST(DesktopPointers, AClickBetweenTwoStepsIsOneTouch) {
  PointerTracker p;
  p.down(mouse, {10, 20});
  p.up(mouse, {12, 22});
  rt::InputFrame f = p.take_frame();
  ASSERT_EQ(f.pressed.size(), 1u);
  EXPECT_EQ(f.pressed[0].x, 10);
  EXPECT_EQ(f.pressed[0].y, 20);
  EXPECT_EQ(f.held.size(), 1u);  // what starts in a step is held in it
  f = p.take_frame();
  EXPECT_TRUE(f.pressed.empty());
  EXPECT_TRUE(f.held.empty());
}

TEST(DesktopPointers, AHoldFollowsThePointerUntilItsUp) {
  PointerTracker p;
  p.down(mouse, {100, 200});
  rt::InputFrame f = p.take_frame();
  EXPECT_EQ(f.pressed.size(), 1u);
  EXPECT_EQ(f.held.size(), 1u);
  p.move(mouse, {150, 250});
  f = p.take_frame();
  EXPECT_TRUE(f.pressed.empty());
  ASSERT_EQ(f.held.size(), 1u);
  EXPECT_EQ(f.held[0].x, 150);
  EXPECT_EQ(f.held[0].y, 250);
  f = p.take_frame();  // nothing new: still held where it was
  ASSERT_EQ(f.held.size(), 1u);
  EXPECT_EQ(f.held[0].x, 150);
  p.up(mouse, {160, 260});
  f = p.take_frame();
  EXPECT_TRUE(f.pressed.empty());
  EXPECT_TRUE(f.held.empty());
}

TEST(DesktopPointers, FingersAndTheMouseAreSeparateTouches) {
  PointerTracker p;
  p.down(finger_a, {1, 1});
  p.down(finger_b, {2, 2});
  p.down(mouse, {3, 3});
  rt::InputFrame f = p.take_frame();
  EXPECT_EQ(f.pressed.size(), 3u);
  EXPECT_EQ(f.held.size(), 3u);
  p.up(finger_a, {1, 1});
  p.move(finger_b, {5, 5});
  f = p.take_frame();
  EXPECT_TRUE(f.pressed.empty());
  ASSERT_EQ(f.held.size(), 2u);
  EXPECT_EQ(f.held[0].x, 5);  // finger b, moved
  EXPECT_EQ(f.held[1].x, 3);  // the mouse
  // Moves and ups of pointers that are not down change nothing.
  p.move(finger_a, {9, 9});
  p.up(PointerId{8, 1}, {9, 9});
  f = p.take_frame();
  EXPECT_EQ(f.held.size(), 2u);
}

TEST(DesktopPointers, ADownWithoutAnUpNeverCountsTwice) {
  // The up went to another window: the next down ends the old touch.
  PointerTracker p;
  p.down(mouse, {10, 10});
  p.take_frame();
  p.down(mouse, {20, 20});
  rt::InputFrame f = p.take_frame();
  ASSERT_EQ(f.pressed.size(), 1u);
  EXPECT_EQ(f.pressed[0].x, 20);
  ASSERT_EQ(f.held.size(), 1u);
  EXPECT_EQ(f.held[0].x, 20);
}

TEST(DesktopPointers, LosingFocusEndsEveryTouchButKeepsAFreshPress) {
  PointerTracker p;
  p.down(finger_a, {1, 1});
  p.take_frame();
  p.down(mouse, {2, 2});  // pressed just before the window lost focus
  p.release_all();
  rt::InputFrame f = p.take_frame();
  ASSERT_EQ(f.pressed.size(), 1u);
  EXPECT_EQ(f.pressed[0].x, 2);
  ASSERT_EQ(f.held.size(), 1u);
  f = p.take_frame();
  EXPECT_TRUE(f.held.empty());
}

TEST(DesktopPointers, TheBackKeyIsOnePressPerKeyDown) {
  PointerTracker p;
  EXPECT_FALSE(p.take_frame().back);
  p.back();
  EXPECT_TRUE(p.take_frame().back);
  EXPECT_FALSE(p.take_frame().back);
}

// Away, the game stops; back, it stays stopped until a tap or key, which only ends the pause;
// the taps after it are the game's.
TEST(FrontendPause, ATapAfterComingBackOnlyEndsThePause) {
  frontend::PauseGate gate;
  EXPECT_FALSE(gate.paused());
  EXPECT_FALSE(gate.wake());  // running: the tap is the game's
  gate.away();
  gate.away();  // away twice is still one pause
  EXPECT_TRUE(gate.paused());
  EXPECT_TRUE(gate.wake());
  EXPECT_FALSE(gate.paused());
  EXPECT_FALSE(gate.wake());
}

// The overlay dims the game's frame all over and writes on it in the middle.
TEST(FrontendPause, TheOverlayDimsTheFrameAndSaysPaused) {
  testing_game::Harness h("room_nivel_3", "", 1, 4);
  h.step(2);
  const rt::Image frame = h.render();
  rt::Image shown;
  frontend::draw_pause_overlay(*h.world, frame, shown);
  ASSERT_EQ(shown.width, frame.width);
  ASSERT_EQ(shown.height, frame.height);
  const auto light = [](rt::Pixel p) { return rt::red_of(p) + rt::green_of(p) + rt::blue_of(p); };
  for (const auto& [x, y] : {std::pair{10, 10}, {240, 700}, {470, 840}})
    EXPECT_LT(light(shown.at(x, y)), light(frame.at(x, y)) * 0.6 + 3) << x << "," << y;
  int lettering = 0;
  for (int y = 380; y < 480; ++y)
    for (int x = 100; x < 380; ++x)
      lettering += light(shown.at(x, y)) > 600 ? 1 : 0;
  EXPECT_GT(lettering, 200);
}

// A pad's buttons and stick become keys once per push: a button held down is one key, and a
// stick must come back near the middle before it moves again, so that a stick resting near the
// threshold does not chatter.
TEST(FrontendGamepad, ButtonsAndTheStickGiveOneKeyPerPush) {
  using rt::Key;
  struct Change {
    void (*set)(frontend::PadState&);
    std::vector<Key> keys;
    bool back = false;
  };
  const Change changes[] = {
      {[](frontend::PadState& s) { s.right = true; }, {Key::right}},
      {[](frontend::PadState&) {}, {}},  // still held
      {[](frontend::PadState& s) { s.right = false, s.south = true; }, {Key::confirm}},
      {[](frontend::PadState& s) { s.south = false, s.x = 0.6; }, {Key::right}},
      {[](frontend::PadState& s) { s.x = 0.45; }, {}},  // under the push, not yet back
      {[](frontend::PadState& s) { s.x = 0.7; }, {}},
      {[](frontend::PadState& s) { s.x = 0.1; }, {}},
      {[](frontend::PadState& s) { s.x = -0.9, s.y = 0.8; }, {Key::left, Key::down}},
      {[](frontend::PadState& s) { s.x = 0, s.y = 0, s.start = true; }, {Key::pause}},
      {[](frontend::PadState& s) { s.start = false, s.back = true; }, {}, true},
      {[](frontend::PadState& s) { s.back = false, s.east = true; }, {}, true},
      {[](frontend::PadState& s) { s.east = false, s.north = true; }, {Key::push}},
      {[](frontend::PadState& s) { s.north = false, s.west = true; }, {Key::hint}},
      {[](frontend::PadState&) {}, {}},
  };
  frontend::PadKeys pad;
  frontend::PadState state;
  PointerTracker out;
  int n = 0;
  for (const Change& c : changes) {
    c.set(state);
    pad.update(state, out);
    const rt::InputFrame f = out.take_frame();
    EXPECT_EQ(f.keys, c.keys) << "change " << n;
    EXPECT_EQ(f.back, c.back) << "change " << n;
    ++n;
  }
}

}  // namespace

namespace {

// A replay watched in the window plays at its speed, none while paused, never past its end.
TEST(FrontendReplayWatch, TheKeysSetItsSpeedPauseItAndLeave) {
  using Control = frontend::ReplayWatch::Control;
  frontend::ReplayWatch watch(10);
  EXPECT_EQ(watch.steps_now(), 1);
  struct Press {
    Control control;
    int steps_now;
  };
  const Press presses[] = {{Control::speed_4, 4}, {Control::speed_2, 2}, {Control::pause, 0},
                           {Control::speed_4, 0}, {Control::pause, 4},   {Control::speed_1, 1}};
  for (const Press& p : presses) {
    watch.press(p.control);
    EXPECT_EQ(watch.steps_now(), p.steps_now) << static_cast<int>(p.control);
  }
  watch.press(Control::speed_4);
  for (int i = 0; i < 8; ++i)
    watch.played();
  EXPECT_EQ(watch.steps_now(), 2) << "the two steps left, not four";
  watch.played();
  watch.played();
  EXPECT_TRUE(watch.over());
  EXPECT_EQ(watch.steps_now(), 0);
  EXPECT_FALSE(watch.left());
  watch.press(Control::leave);
  EXPECT_TRUE(watch.left());
}

TEST(FrontendReplayWatch, TheBarSaysItIsAReplayOverTheTopAndLeavesTheRest) {
  testing_game::Harness h("room_nivel_3", "", 1, 4);
  rt::Image frame(480, 854, rt::pack_rgba(200, 180, 160, 255));
  rt::Image shown;
  frontend::ReplayWatch watch(300);
  frontend::draw_replay_bar(*h.world, watch, frame, shown);
  ASSERT_EQ(shown.width, frame.width);
  ASSERT_EQ(shown.height, frame.height);
  const auto light = [](rt::Pixel p) { return rt::red_of(p) + rt::green_of(p) + rt::blue_of(p); };
  EXPECT_LT(light(shown.at(240, 2)), light(frame.at(240, 2)) / 2) << "the bar is dark";
  int lettering = 0;
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 480; ++x)
      lettering += light(shown.at(x, y)) > 500 ? 1 : 0;
  EXPECT_GT(lettering, 100);
  for (const auto& [x, y] : {std::pair{10, 60}, {240, 500}, {470, 850}})
    EXPECT_EQ(shown.at(x, y), frame.at(x, y)) << x << "," << y;
}

}  // namespace
