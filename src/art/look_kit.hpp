// What every file of looks shares: making a sprite record, and the families of looks that
// add_looks puts together.
#pragma once

#include <string>

#include "art/layer.hpp"
#include "platform/sprite.hpp"

namespace art {

// A sprite of w x h with the given origin, its box the whole image, and no frames yet.
rt::Sprite make_look(std::string name, int w, int h, double xorigin, double yorigin);

// Adds a frame drawn in a layer of the sprite's size.
void add_frame(rt::Sprite& sprite, const Layer& frame);
void add_frame(rt::Sprite& sprite, rt::Image frame);

void add_ball_looks(rt::SpriteBank& bank);      // balls, vertical bombs, trails, debris
void add_special_looks(rt::SpriteBank& bank);   // the special pieces
void add_field_looks(rt::SpriteBank& bank);     // launcher, zones, limits, bar, signs, flashes
void add_backdrop_looks(rt::SpriteBank& bank);  // the four backdrops
void add_panel_looks(rt::SpriteBank& bank);     // level-end, select, help panels
void add_card_looks(rt::SpriteBank& bank);      // the ten new-piece cards
void add_menu_looks(rt::SpriteBank& bank);      // title and buttons
void add_glyph_looks(rt::SpriteBank& bank);     // the ten number fonts

}  // namespace art
