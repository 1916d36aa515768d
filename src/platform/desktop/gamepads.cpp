/*
 * Turns SDL's game controller events into the player's input. Device events open and close pads;
 * button and stick events change one field of the sending pad's stored state, and that whole state
 * then goes through the pad's own key tracker into the shared pointer tracker.
 */
#include "platform/desktop/gamepads.hpp"

#include <algorithm>

namespace desktop {

namespace {
// Where a button sits on the pad's state; nullptr for the buttons the game does not use.
bool* button(frontend::PadState& s, Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return &s.up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return &s.down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return &s.left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return &s.right;
    case SDL_CONTROLLER_BUTTON_A:
      return &s.south;
    case SDL_CONTROLLER_BUTTON_B:
      return &s.east;
    case SDL_CONTROLLER_BUTTON_BACK:
      return &s.back;
    case SDL_CONTROLLER_BUTTON_START:
      return &s.start;
    case SDL_CONTROLLER_BUTTON_Y:
      return &s.north;
    case SDL_CONTROLLER_BUTTON_X:
      return &s.west;
    default:
      return nullptr;
  }
}
}  // namespace

// Must run while SDL is still up: run() ends the frontend's scope before it calls SDL_Quit.
Gamepads::~Gamepads() {
  for (Pad& p : pads_)
    SDL_GameControllerClose(p.controller);
}

// The pointer leads into pads_, so it holds only until a pad is added or erased.
Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
  for (Pad& p : pads_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// True means the event was a controller's, even when nothing came of it; on false the caller hands
// the event to the window's input mapping.
bool Gamepads::handle(const SDL_Event& e, frontend::PointerTracker& pointers) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // The index of an added device is not the id its later events carry.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (find(id)) {
        // Opening an open controller again only raises SDL's reference count, so this close leaves
        // the stored handle working.
        SDL_GameControllerClose(c);  // a pad present at start is announced as added too
      } else {
        pads_.push_back({c, id, {}, {}});
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto gone = std::find_if(pads_.begin(), pads_.end(),
                                     [&](const Pad& p) { return p.id == e.cdevice.which; });
      if (gone != pads_.end()) {
        SDL_GameControllerClose(gone->controller);
        pads_.erase(gone);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* p = find(e.cbutton.which);
      bool* b = p ? button(p->state, e.cbutton.button) : nullptr;
      if (!b) return true;
      *b = e.type == SDL_CONTROLLERBUTTONDOWN;
      p->keys.update(p->state, pointers);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* p = find(e.caxis.which);
      if (!p) return true;
      // Full right, 32767, gives 1; full left, -32768, lands just below -1.
      const double v = e.caxis.value / 32767.0;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p->state.x = v;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p->state.y = v;
      p->keys.update(p->state, pointers);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace desktop
