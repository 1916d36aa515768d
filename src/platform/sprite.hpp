// Sprites: named looks with frames, an origin and a collision box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/first_use_bank.hpp"
#include "platform/image.hpp"
#include "platform/types.hpp"

namespace rt {

// A collision box in sprite pixels relative to the sprite's top-left corner, half-open:
// a point p is inside when left <= p.x < right and top <= p.y < bottom.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Box&) const = default;
};

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  double xorigin = 0;
  double yorigin = 0;
  Box box;                    // collision box; images never change it
  std::vector<Image> frames;  // may be empty where only the box matters (tests)
  int frame_count() const { return frames.empty() ? 1 : static_cast<int>(frames.size()); }
};

// A sprite made later: a pure function, so it is the same whenever it runs.
using SpriteMaking = std::function<Sprite()>;

// The sprites of the game, each made on its first use (anything that looks at it: its size,
// box, frames) or earlier.
class SpriteBank : public FirstUseBank<Sprite> {
 public:
  SpriteId add_made_on_first_use(std::string name, SpriteMaking make) {
    Sprite known;
    known.name = std::move(name);
    return FirstUseBank::add_made_on_first_use(std::move(known), made_whole(std::move(make)));
  }
};

// A sprite of w x h with its origin at the centre and a box that covers it.
Sprite centred_sprite(std::string name, int w, int h, int frames = 0);

}  // namespace rt
