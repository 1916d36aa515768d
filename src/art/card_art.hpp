// Panels and cards: a rounded, bordered card with a soft shadow, and the lettering on it.
#pragma once

#include <string>

#include "art/layer.hpp"
#include "art/lettering.hpp"

namespace art {

struct CardStyle {
  Rgb top, bottom;  // the face's gradient
  Rgb border;       // the frame's colour
  float radius = 22;
  float border_width = 3;
  float alpha = 0.96f;  // cards let a little of the game show through
};

// A w x h card whose face fills all but margin pixels on each side (the shadow's room).
Layer draw_card(int w, int h, const CardStyle& style, int margin = 6);

// A darker sunken box inside a card.
void draw_inset(Layer& layer, float x0, float y0, float x1, float y1, float radius, Rgb colour,
                float alpha = 0.55f);

// The ready-made letter styles of the cards.
LetterStyle title_style(float size, Rgb top, Rgb bottom);
LetterStyle body_style(float size, Rgb colour);

// Text on one line if it fits within max_width at the style's size, otherwise broken at the
// space nearest its middle, shrinking only as a last resort; lines are line_gap apart and
// centred on (cx, cy) together.
void draw_fitted_text(Layer& layer, const std::string& text, float cx, float cy, float max_width,
                      LetterStyle style, float line_gap);

// A glossy five-pointed gold star (celebration on the level-end cards).
void draw_gold_star(Layer& layer, float cx, float cy, float r);

}  // namespace art
