// A gamepad as the keys of the game: the frontends read each pad (SDL's game controllers on the
// desktop, the page's Gamepad API) into a PadState, and PadKeys turns what changed into keys.
// The d-pad and the left stick move, the south button confirms, the back (select) button and the
// east button are the back key, start pauses, the north button pushes the next row now and the
// west button asks for a hint. Plain logic
// without SDL, so the tests can check it.
#pragma once

#include "platform/frontend/pointers.hpp"

namespace frontend {

struct PadState {
  bool up = false, down = false, left = false, right = false;
  bool south = false, east = false, back = false, start = false, north = false, west = false;
  double x = 0, y = 0;  // the left stick, -1 (left, up) to 1 (right, down)
};

class PadKeys {
 public:
  // A stick counts as pushed past this, and as back in the middle again under the lower mark,
  // so that a stick resting near the threshold does not chatter.
  static constexpr double push = 0.5;
  static constexpr double release = 0.3;

  // The pad as it stands now: a key for each button that went down and for each push of the
  // stick since the last state.
  void update(const PadState& now, PointerTracker& out) {
    edge(was_.up, now.up, rt::Key::up, out);
    edge(was_.down, now.down, rt::Key::down, out);
    edge(was_.left, now.left, rt::Key::left, out);
    edge(was_.right, now.right, rt::Key::right, out);
    edge(was_.south, now.south, rt::Key::confirm, out);
    edge(was_.start, now.start, rt::Key::pause, out);
    edge(was_.north, now.north, rt::Key::push, out);
    edge(was_.west, now.west, rt::Key::hint, out);
    if ((now.back && !was_.back) || (now.east && !was_.east)) out.back();
    stick(stick_x_, now.x, rt::Key::left, rt::Key::right, out);
    stick(stick_y_, now.y, rt::Key::up, rt::Key::down, out);
    was_ = now;
  }

 private:
  static void edge(bool was, bool now, rt::Key key, PointerTracker& out) {
    if (now && !was) out.key(key);
  }
  // -1, 0 or 1: where the stick was pushed along one axis.
  static void stick(int& side, double v, rt::Key low, rt::Key high, PointerTracker& out) {
    const int now = v >= push ? 1 : v <= -push ? -1 : (v > -release && v < release) ? 0 : side;
    if (now != side && now != 0) out.key(now < 0 ? low : high);
    side = now;
  }

  PadState was_;
  int stick_x_ = 0, stick_y_ = 0;
};

}  // namespace frontend
