#include "platform/sprite.hpp"

namespace rt {

SpriteId SpriteBank::add(Sprite sprite) {
  auto entry = std::make_unique<Entry>();
  entry->sprite = std::move(sprite);
  entry->made = true;
  return put(std::move(entry));
}

SpriteId SpriteBank::add_made_on_first_use(std::string name, SpriteMaking make) {
  auto entry = std::make_unique<Entry>();
  entry->sprite.name = std::move(name);
  entry->make = std::move(make);
  return put(std::move(entry));
}

SpriteId SpriteBank::put(std::unique_ptr<Entry> entry) {
  const auto found = by_name_.find(entry->sprite.name);
  if (found != by_name_.end()) {
    sprites_[static_cast<std::size_t>(found->second)] = std::move(entry);
    return found->second;
  }
  const SpriteId id = static_cast<SpriteId>(sprites_.size());
  by_name_.emplace(entry->sprite.name, id);
  sprites_.push_back(std::move(entry));
  return id;
}

const Sprite& SpriteBank::make(const Entry& e) {
  std::call_once(e.once, [&e] {
    // The bank's name stays the sprite's, whatever the making called it.
    std::string name = std::move(e.sprite.name);
    e.sprite = e.make();
    e.sprite.name = std::move(name);
    e.make = nullptr;
    e.made.store(true, std::memory_order_release);
  });
  return e.sprite;
}

bool SpriteBank::is_made(SpriteId id) const {
  return sprites_[static_cast<std::size_t>(id)]->made.load(std::memory_order_acquire);
}

void SpriteBank::make_all() const {
  while (make_next()) {
  }
}

bool SpriteBank::make_next() const {
  for (SpriteId id = 0; id < size(); ++id) {
    if (is_made(id)) continue;
    get(id);
    return true;
  }
  return false;
}

void SpriteBank::append(SpriteBank&& other) {
  for (auto& e : other.sprites_)
    put(std::move(e));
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
  s.xorigin = w / 2.0;
  s.yorigin = h / 2.0;
  s.box = {0, 0, double(w), double(h)};
  for (int i = 0; i < frames; ++i)
    s.frames.emplace_back(w, h);
  return s;
}

}  // namespace rt
