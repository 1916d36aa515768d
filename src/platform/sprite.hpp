// Sprites: named looks with frames, an origin and a collision box.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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

class SpriteBank {
 public:
  SpriteId add(Sprite sprite);
  // Every sprite of other added in its order, as add() would, and other left empty.
  void append(SpriteBank&& other);
  // The id of the sprite with this name, or -1.
  SpriteId find(const std::string& name) const;
  const Sprite& get(SpriteId id) const { return sprites_[static_cast<std::size_t>(id)]; }
  bool valid(SpriteId id) const { return id >= 0 && id < static_cast<SpriteId>(sprites_.size()); }
  int size() const { return static_cast<int>(sprites_.size()); }

 private:
  std::vector<Sprite> sprites_;
  std::unordered_map<std::string, SpriteId> by_name_;
};

// A sprite of w x h with its origin at the centre and a box that covers it.
Sprite centred_sprite(std::string name, int w, int h, int frames = 0);

}  // namespace rt
