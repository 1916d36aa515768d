#include "platform/web/gamepads.hpp"

#include <emscripten/emscripten.h>

namespace {

constexpr int most_pads = 8;
// Per pad: present, eight buttons the game uses, the stick's x and y in thousandths, then the
// north and the west buttons.
constexpr int per_pad = 13;

// The standard mapping: 0 south, 1 east, 2 west, 3 north, 8 back (select), 9 start, 12-15 the
// d-pad up, down, left, right; axes 0 and 1 the left stick.
// clang-format off
EM_JS(int, web_pads_read, (int* out, int most, int per), {
  var pads = (navigator.getGamepads && navigator.getGamepads()) || [];
  var n = Math.min(pads.length, most);
  var down = function(p, b) {
    var x = p.buttons && p.buttons[b];
    return x ? ((typeof x == "object" ? x.pressed : x == 1.0) ? 1 : 0) : 0;
  };
  var axis = function(p, a) {
    var v = p.axes && p.axes[a];
    return typeof v == "number" && isFinite(v) ? Math.round(Math.max(-1, Math.min(1, v)) * 1000) : 0;
  };
  for (var i = 0; i < n; i++) {
    var p = pads[i];
    var o = (out >> 2) + i * per;
    if (!p || p.connected === false) { HEAP32[o] = 0; continue; }
    HEAP32[o] = 1;
    HEAP32[o + 1] = down(p, 12);
    HEAP32[o + 2] = down(p, 13);
    HEAP32[o + 3] = down(p, 14);
    HEAP32[o + 4] = down(p, 15);
    HEAP32[o + 5] = down(p, 0);
    HEAP32[o + 6] = down(p, 1);
    HEAP32[o + 7] = down(p, 8);
    HEAP32[o + 8] = down(p, 9);
    HEAP32[o + 9] = axis(p, 0);
    HEAP32[o + 10] = axis(p, 1);
    HEAP32[o + 11] = down(p, 3);
    HEAP32[o + 12] = down(p, 2);
  }
  return n;
});
// clang-format on

}  // namespace

namespace web {

void Gamepads::poll(frontend::PointerTracker& out) {
  int raw[most_pads * per_pad] = {};
  const int n = web_pads_read(raw, most_pads, per_pad);
  if (int(pads_.size()) < n) pads_.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const int* r = raw + i * per_pad;
    frontend::PadState s;
    if (r[0]) {
      s.up = r[1] != 0;
      s.down = r[2] != 0;
      s.left = r[3] != 0;
      s.right = r[4] != 0;
      s.south = r[5] != 0;
      s.east = r[6] != 0;
      s.back = r[7] != 0;
      s.start = r[8] != 0;
      s.x = r[9] / 1000.0;
      s.y = r[10] / 1000.0;
      s.north = r[11] != 0;
      s.west = r[12] != 0;
    }
    // A pad that went away reads as let go, so nothing stays pressed.
    pads_[std::size_t(i)].update(s, out);
  }
}

}  // namespace web
