// What every file of looks shares: making a sprite record, and the families of looks that
// add_looks puts together, each look made on its first use.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "art/layer.hpp"
#include "platform/sprite.hpp"

namespace art {

// A sprite of w x h with the given origin, its box the whole image, and no frames yet.
rt::Sprite make_look(std::string name, int w, int h, double xorigin, double yorigin);

// Adds a frame drawn in a layer of the sprite's size.
void add_frame(rt::Sprite& sprite, const Layer& frame);
void add_frame(rt::Sprite& sprite, rt::Image frame);

// Adds a look known at once by its name, whose frames draw() adds to it on its first use. draw
// depends on nothing but what it holds, so the look is the same whenever, and on whichever
// thread, it is made.
void add_look(rt::SpriteBank& bank, rt::Sprite look, std::function<void(rt::Sprite&)> draw);

// What several looks of a family start from, made once by the first of them that needs it.
template <class T>
class MadeOnce {
 public:
  explicit MadeOnce(std::function<T()> make) : make_(std::move(make)) {}
  const T& get() {
    std::call_once(once_, [this] {
      value_.emplace(make_());
      make_ = nullptr;
    });
    return *value_;
  }

 private:
  std::function<T()> make_;
  std::once_flag once_;
  std::optional<T> value_;
};

template <class T>
std::shared_ptr<MadeOnce<T>> made_once(std::function<T()> make) {
  return std::make_shared<MadeOnce<T>>(std::move(make));
}

void add_ball_looks(rt::SpriteBank& bank);      // balls, vertical bombs, trails, debris
void add_special_looks(rt::SpriteBank& bank);   // the special pieces
void add_field_looks(rt::SpriteBank& bank);     // launcher, zones, limits, bar, signs, flashes
void add_backdrop_looks(rt::SpriteBank& bank);  // the four backdrops
void add_panel_looks(rt::SpriteBank& bank);     // level-end, select, help panels
void add_card_looks(rt::SpriteBank& bank);      // the ten new-piece cards
void add_menu_looks(rt::SpriteBank& bank);      // title and buttons
void add_glyph_looks(rt::SpriteBank& bank);     // the ten number fonts

}  // namespace art
