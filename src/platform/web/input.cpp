#include "platform/web/input.hpp"

#include <emscripten/html5.h>

#include <cstring>

namespace web {

namespace {

// Fingers are the touch device 0; the mouse keeps the tracker's device -1.
constexpr std::int64_t touch_device = 0;

// Positions come in whole CSS pixels: the middle of the pixel is where the finger is.
double centre(long v) {
  return double(v) + 0.5;
}

// Each changed finger of a touch event; true asks the browser to do nothing else with it (no
// scrolling, zooming, or mouse events made up from the touch).
EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto& input = *static_cast<Input*>(data);
  const int action = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Input::down
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Input::move
                                                          : Input::up;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHEND) input.gesture();
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART && input.wake()) return EM_TRUE;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (t.isChanged) input.finger(action, t.identifier, centre(t.clientX), centre(t.clientY));
  }
  return EM_TRUE;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto& input = *static_cast<Input*>(data);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    input.mouse(Input::move, centre(e->clientX), centre(e->clientY));
    return EM_FALSE;
  }
  if (e->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    input.gesture();
    if (input.wake()) return EM_TRUE;
  }
  input.mouse(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Input::down : Input::up, centre(e->clientX),
              centre(e->clientY));
  return EM_TRUE;
}

// The keys of the game: the arrows or WASD move, Space and Enter confirm, P pauses, N pushes the
// next row now, H asks for a hint.
bool game_key(const char* key, rt::Key& out) {
  struct Named {
    const char* key;
    rt::Key is;
  };
  static const Named keys[] = {
      {"ArrowLeft", rt::Key::left},   {"a", rt::Key::left},        {"A", rt::Key::left},
      {"ArrowRight", rt::Key::right}, {"d", rt::Key::right},       {"D", rt::Key::right},
      {"ArrowUp", rt::Key::up},       {"w", rt::Key::up},          {"W", rt::Key::up},
      {"ArrowDown", rt::Key::down},   {"s", rt::Key::down},        {"S", rt::Key::down},
      {" ", rt::Key::confirm},        {"Enter", rt::Key::confirm}, {"p", rt::Key::pause},
      {"P", rt::Key::pause},          {"n", rt::Key::push},        {"N", rt::Key::push},
      {"h", rt::Key::hint},           {"H", rt::Key::hint},
  };
  for (const Named& k : keys) {
    if (std::strcmp(k.key, key) == 0) {
      out = k.is;
      return true;
    }
  }
  return false;
}

bool moves(rt::Key k) {
  return k == rt::Key::left || k == rt::Key::right || k == rt::Key::up || k == rt::Key::down;
}

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void* data) {
  auto& input = *static_cast<Input*>(data);
  input.gesture();
  if (!e->repeat && input.wake()) return EM_TRUE;
  // A key that writes a character is typed text as well, for a screen that takes text; held
  // down, it goes on typing, and so does Backspace erasing.
  const bool plain = !e->ctrlKey && !e->metaKey && !e->altKey;
  const bool typed = plain && e->key[0] != '\0' && e->key[1] == '\0';
  if (typed) input.pointers().text(e->key);
  if (std::strcmp(e->key, "Backspace") == 0) input.pointers().erase();
  // A key held down repeats only for the keys that move.
  rt::Key key{};
  if (game_key(e->key, key)) {
    if (!e->repeat || moves(key)) input.pointers().key(key);
    return EM_TRUE;
  }
  const bool back = std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0;
  if (back && !e->repeat) input.pointers().back();
  return back ? EM_TRUE : EM_FALSE;
}

}  // namespace

void Input::listen() {
  const char* stage = "#stage";
  emscripten_set_touchstart_callback(stage, this, EM_FALSE, on_touch);
  emscripten_set_touchmove_callback(stage, this, EM_FALSE, on_touch);
  emscripten_set_touchend_callback(stage, this, EM_FALSE, on_touch);
  emscripten_set_touchcancel_callback(stage, this, EM_FALSE, on_touch);
  // The button may come up outside the page; the window still hears it.
  emscripten_set_mousedown_callback(stage, this, EM_FALSE, on_mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_key);
}

void Input::finger(int action, long id, double page_x, double page_y) {
  const frontend::PointerId pointer{touch_device, id};
  // A press on a control beside the field is the control's alone: its key, never a touch.
  rt::Key key{};
  if (action == down && canvas_.control_at(page_x, page_y, key)) {
    pointers_.key(key);
    return;
  }
  const rt::Touch at = canvas_.to_field(page_x, page_y);
  if (action == down) pointers_.down(pointer, at);
  if (action == move) pointers_.move(pointer, at);
  if (action == up) pointers_.up(pointer, at);
}

void Input::mouse(int action, double page_x, double page_y) {
  const frontend::PointerId pointer{};
  if (action == down) {
    rt::Key key{};
    if (canvas_.control_at(page_x, page_y, key)) {
      pointers_.key(key);
      return;
    }
    mouse_down_ = true;
    pointers_.down(pointer, canvas_.to_field(page_x, page_y));
  } else if (!mouse_down_) {
    // A mouse moved with no button down only says that the pointer is in use.
    if (action == move) pointers_.move(pointer, canvas_.to_field(page_x, page_y));
  } else {
    const rt::Touch at = canvas_.to_field(page_x, page_y);
    if (action == move) {
      pointers_.move(pointer, at);
    } else {
      mouse_down_ = false;
      pointers_.up(pointer, at);
    }
  }
}

}  // namespace web
