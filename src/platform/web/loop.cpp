#include "platform/web/loop.hpp"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/frontend/pause_overlay.hpp"

namespace web {

namespace {

constexpr std::uint64_t ticks_per_second = 1000000;  // the clock in microseconds
constexpr int steps_per_second = 60;
// Late frames do not slow the rules: a frame runs up to five steps (so 60 a second hold down
// to 12 frames a second) and what it could not run is owed to the next frames, up to a quarter
// of a second; a longer hitch is let go. Away or paused, nothing is owed (restart).
constexpr int max_backlog = 5;
constexpr int max_owed = steps_per_second / 4;

std::uint64_t ticks_at(double time_ms) {
  return time_ms > 0 ? std::uint64_t(std::llround(time_ms * 1000)) : 0;
}

rt::Image blank_frame(const rt::World& world) {
  return rt::Image(world.room_width(), world.room_height(), rt::pack_rgba(0, 0, 0, 255));
}

EM_BOOL on_animation_frame(double time_ms, void* data) {
  return static_cast<Loop*>(data)->frame(time_ms) ? EM_TRUE : EM_FALSE;
}

}  // namespace

Loop::Loop(rt::World& world)
    : world_(world),
      frame_(blank_frame(world_)),
      input_(canvas_, [this] { audio_.unlock(); }),
      clock_(ticks_per_second, steps_per_second, max_backlog, max_owed) {}

void Loop::run() {
  world_.set_frame_target(&frame_);
  world_.set_audio_output(true);
  hook_.install();
  input_.set_pause(&pause_);
  preferences_.listen();
  presence_.listen([this] { check_presence(); });
  back_.listen();
  input_.listen();
  emscripten_request_animation_frame_loop(on_animation_frame, this);
}

bool Loop::frame(double time_ms) {
  if (world_.ended()) {
    finish();
    return false;
  }
  check_presence();
  // The back key, like any key, first ends a pause.
  for (int n = back_.take(); n > 0; --n)
    if (!(present_ && input_.wake())) input_.pointers().back();
  read_pads();
  wake_.want(present_ && world_.screen_kept_on());
  world_.set_reduced_flashes(preferences_.reduced_motion());
  hook_.report_pause(pause_.paused() || world_.frozen(), world_.reduced_flashes());
  hook_.report_overlay(world_);
  if (!present_) return true;
  if (pause_.paused()) {
    if (canvas_.fit(world_.room_width(), world_.room_height())) canvas_.show(paused_frame_);
    return true;
  }
  if (was_paused_) {
    // The tap that ended the pause: the game goes on from here, its sound with it.
    was_paused_ = false;
    restart_clock_ = true;
    audio_.pause(false);
  }
  if (restart_clock_) {
    clock_.restart(ticks_at(time_ms));
    restart_clock_ = false;
  }

  bool show = canvas_.fit(world_.room_width(), world_.room_height());
  // The first step runs at the first animation frame, not one frame later: until it has run
  // there is nothing to show.
  const int due = clock_.due(ticks_at(time_ms));
  const int steps = world_.now() == 0 ? std::max(due, 1) : due;
  // Only the last of the steps caught up is drawn: it is the one shown. The others run their
  // draw events all the same, as a step without a screen does.
  for (int n = 0; n < steps && !world_.ended(); ++n) {
    world_.set_frame_target(n + 1 == steps ? &frame_ : nullptr);
    step();
    show = true;
  }
  if (show && world_.now() > 0) {
    canvas_.show(frame_);
    hook_.report(world_.room_name(), world_.now());
  }
  // Once the first frame is up, each frame makes one sound or look left to its first use, the
  // sounds first (a few, and a level's first step plays its music), so that the rooms after the
  // menu play and draw without waiting for theirs. One needed sooner is made when it is first
  // used, as before.
  if (world_.now() > 1 && !world_.sounds().make_next()) world_.sprites().make_next();
  return true;
}

// The pads are read once a frame. Like a key, a pad's press first ends a pause; P or a pad's
// start button pauses as putting the page away does.
void Loop::read_pads() {
  frontend::PointerTracker pressed;
  pads_.poll(pressed);
  if (!present_) return;
  rt::InputFrame f = pressed.take_frame();
  if ((f.back || !f.keys.empty()) && input_.wake()) return;
  for (const rt::Key k : f.keys)
    input_.pointers().key(k);
  if (f.back) input_.pointers().back();
  if (input_.pointers().take_key(rt::Key::pause) && !pause_.paused()) {
    show_paused();
    // Under the page's own overlay the sound waits; the game's pause screen silences itself.
    if (pause_.paused()) audio_.pause(true);
  }
}

void Loop::check_presence() {
  if (presence_.present() == present_ || world_.ended()) return;
  present_ = !present_;
  // Ups that happen while the page is away never reach it.
  if (!present_) {
    input_.pointers().release_all();
    show_paused();
  }
  audio_.pause(!present_ || pause_.paused());
  wake_.want(present_ && world_.screen_kept_on());
  // Going on where it stopped: the time away is not owed.
  restart_clock_ = true;
}

// The first time the page goes away the game's frame so far is shown under the overlay; the
// frame before the first step is blank, and a pause there would only hide the loading.
void Loop::show_paused() {
  if (world_.now() == 0) return;
  if (world_.pause_from_frontend()) {
    // The game's own pause screen, shown at once; its buttons take the taps when the page is
    // back, so no tap is needed to wake it.
    input_.pointers().take_frame();
    world_.step({});
    canvas_.show_controls(world_.side_controls());
    canvas_.show(frame_);
    return;
  }
  pause_.away();
  was_paused_ = true;
  frontend::draw_pause_overlay(world_, frame_, paused_frame_);
  canvas_.show(paused_frame_);
}

void Loop::step() {
  world_.step(input_.pointers().take_frame());
  canvas_.show_controls(world_.side_controls());
  audio_.push(world_.audio_out());
  // A room of another size draws into a frame of its size from the next step on.
  if (frame_.width != world_.room_width() || frame_.height != world_.room_height()) {
    frame_ = blank_frame(world_);
  }
}

void Loop::finish() {
  wake_.want(false);
  audio_.close();
  back_.leave();
}

}  // namespace web
