#include "platform/desktop/input_map.hpp"

namespace desktop {

namespace {

constexpr frontend::PointerId mouse{-1, 0};

frontend::PointerId finger_of(const SDL_TouchFingerEvent& f) {
  return {f.touchId, f.fingerId};
}

// Escape, Backspace and the AC Back key (phones, some remotes) are the back key.
bool is_back_key(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// The keys of the game: the arrows or WASD move, Space and Enter confirm, P pauses, N pushes the
// next row now, H asks for a hint.
bool game_key(SDL_Keycode key, rt::Key& out) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      out = rt::Key::left;
      return true;
    case SDLK_RIGHT:
    case SDLK_d:
      out = rt::Key::right;
      return true;
    case SDLK_UP:
    case SDLK_w:
      out = rt::Key::up;
      return true;
    case SDLK_DOWN:
    case SDLK_s:
      out = rt::Key::down;
      return true;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = rt::Key::confirm;
      return true;
    case SDLK_p:
      out = rt::Key::pause;
      return true;
    case SDLK_n:
      out = rt::Key::push;
      return true;
    case SDLK_h:
      out = rt::Key::hint;
      return true;
    default:
      return false;
  }
}

bool moves(rt::Key k) {
  return k == rt::Key::left || k == rt::Key::right || k == rt::Key::up || k == rt::Key::down;
}

}  // namespace

void set_input_hints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool map_input(const SDL_Event& e, const Window& window, frontend::PointerTracker& pointers) {
  // The pixel under the mouse is hit at its centre.
  const auto at_mouse = [&](int x, int y) { return window.field_point(x + 0.5, y + 0.5); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointers.down(mouse, at_mouse(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointers.move(mouse, at_mouse(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointers.up(mouse, at_mouse(e.button.x, e.button.y));
      return true;
    case SDL_FINGERDOWN:
      pointers.down(finger_of(e.tfinger), window.field_point_normalised(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      pointers.move(finger_of(e.tfinger), window.field_point_normalised(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      pointers.up(finger_of(e.tfinger), window.field_point_normalised(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_KEYDOWN: {
      // One press per key down: a key held long enough to repeat is still one press, except
      // for the keys that move, which glide on while held.
      rt::Key key{};
      if (game_key(e.key.keysym.sym, key)) {
        if (e.key.repeat && !moves(key)) break;
        pointers.key(key);
        return true;
      }
      // Backspace also erases what is being typed; held, it goes on erasing.
      if (e.key.keysym.sym == SDLK_BACKSPACE) pointers.erase();
      if (e.key.repeat || !is_back_key(e.key.keysym.sym)) break;
      pointers.back();
      return true;
    }
    case SDL_TEXTINPUT:
      pointers.text(e.text.text);
      return true;
    default:
      break;
  }
  return false;
}

}  // namespace desktop
