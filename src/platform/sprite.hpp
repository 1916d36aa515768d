// Sprites: named looks with frames, an origin and a collision box.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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

// A sprite made later: a pure function, so it is the same whenever it runs.
using SpriteMaking = std::function<Sprite()>;

class SpriteBank {
 public:
  SpriteBank() = default;
  SpriteBank(SpriteBank&&) = default;
  SpriteBank& operator=(SpriteBank&&) = default;

  SpriteId add(Sprite sprite);
  // A sprite known by its name and number at once, made on its first use (anything that looks
  // at it: its size, box, frames), or earlier by make_all. The first use waits for it (made
  // there, or by the thread already making it), so every world sees the very sprite it would
  // have seen had it been made up front. The bank may be shared by worlds on several threads.
  SpriteId add_made_on_first_use(std::string name, SpriteMaking make);
  // Every sprite of other added in its order, as add() would, and other left empty.
  void append(SpriteBank&& other);
  // The id of the sprite with this name, or -1.
  SpriteId find(const std::string& name) const;
  // The sprite, made first when it is not made yet.
  const Sprite& get(SpriteId id) const {
    const Entry& e = *sprites_[static_cast<std::size_t>(id)];
    return e.made.load(std::memory_order_acquire) ? e.sprite : make(e);
  }
  bool is_made(SpriteId id) const;
  // Make every sprite not made yet (in the background, ahead of its first use).
  void make_all() const;
  // Make the first sprite not made yet; false when there is none. A frontend without threads
  // can make one between two frames.
  bool make_next() const;
  bool valid(SpriteId id) const { return id >= 0 && id < static_cast<SpriteId>(sprites_.size()); }
  int size() const { return static_cast<int>(sprites_.size()); }

 private:
  struct Entry {
    mutable Sprite sprite;
    mutable SpriteMaking make;  // empty once made, or for a sprite added made
    mutable std::once_flag once;
    mutable std::atomic<bool> made{false};
  };
  static const Sprite& make(const Entry& e);
  SpriteId put(std::unique_ptr<Entry> entry);
  std::vector<std::unique_ptr<Entry>> sprites_;
  std::unordered_map<std::string, SpriteId> by_name_;
};

// A sprite of w x h with its origin at the centre and a box that covers it.
Sprite centred_sprite(std::string name, int w, int h, int frames = 0);

}  // namespace rt
