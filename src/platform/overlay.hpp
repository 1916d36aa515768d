// What a game puts over its rooms outside its instances: buttons on the screen, a pause screen,
// a settings panel. It is no part of the world's state: no instance sees the touches it takes,
// and the dump shows it only while it has something to say.
#pragma once

#include <vector>

#include "platform/input.hpp"

namespace rt {

class Canvas;
class Fields;
class World;

// A control the frontend shows beside the room's picture, never on it: a press on it is a press
// of its key. An urgent one pulses, asking to be pressed.
struct SideControl {
  Key key = Key::pause;
  bool urgent = false;
  bool operator==(const SideControl&) const = default;
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  // First in every step: take out of input the touches (and the back key) that are its own.
  virtual void input(World& world, InputFrame& input) = 0;
  // After the instances have stepped, moved and collided; while the world is frozen, instead of
  // all of that.
  virtual void step(World& world) = 0;
  // Over everything the room drew, when there is something to draw into.
  virtual void draw(World& world, Canvas& canvas) = 0;
  // The frontend's window went away: freeze the world under a pause screen, when the game has
  // one in this room. False when it has none here and the frontend should pause on its own.
  virtual bool pause(World& world) = 0;
  // The controls the frontend shows beside the room's picture now, in order from the picture's
  // corner outwards. They stand outside the picture, so that no press inside it is ever theirs.
  virtual std::vector<SideControl> side_controls(const World&) const { return {}; }
  // What the dump shows of it; nothing while it shows nothing that matters.
  virtual void fields(Fields& out) const = 0;
};

}  // namespace rt
