/*
 * Sprites sit in a vector indexed by id, with a map from name to id beside it. Adding a known name
 * replaces the sprite in its slot, so ids already handed out keep working.
 */
#include "platform/sprite.hpp"

namespace rt {

SpriteId SpriteBank::add(Sprite sprite) {
  const auto found = by_name_.find(sprite.name);
  if (found != by_name_.end()) {
    sprites_[static_cast<std::size_t>(found->second)] = std::move(sprite);
    return found->second;
  }
  const SpriteId id = static_cast<SpriteId>(sprites_.size());
  // The name is copied into the map before the sprite is moved from.
  by_name_.emplace(sprite.name, id);
  sprites_.push_back(std::move(sprite));
  return id;
}

void SpriteBank::append(SpriteBank&& other) {
  for (Sprite& s : other.sprites_)
    add(std::move(s));
  other.sprites_.clear();
  other.by_name_.clear();
}

SpriteId SpriteBank::find(const std::string& name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? -1 : found->second;
}

Sprite centred_sprite(std::string name, int w, int h, int frames) {
  Sprite s;
  s.name = std::move(name);
  s.width = w;
  s.height = h;
  // Halved as a double: a width of 5 puts the origin at 2.5.
  s.xorigin = w / 2.0;
  s.yorigin = h / 2.0;
  s.box = {0, 0, double(w), double(h)};
  for (int i = 0; i < frames; ++i)
    s.frames.emplace_back(w, h);
  return s;
}

}  // namespace rt
