// What a game puts over its rooms outside its instances: buttons on the screen, a pause screen,
// a settings panel. It is no part of the world's state: no instance sees the touches it takes,
// and the dump shows it only while it has something to say.
#pragma once

#include "platform/input.hpp"

namespace rt {

class Canvas;
class Fields;
class World;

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
  // Whether the frontend shows its pause control now: a press on it calls pause(). The control
  // stands outside the room's picture, so that no press inside the picture is ever the control's.
  virtual bool offers_pause(const World&) const { return false; }
  // What the dump shows of it; nothing while it shows nothing that matters.
  virtual void fields(Fields& out) const = 0;
};

}  // namespace rt
