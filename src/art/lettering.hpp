// Lettering from the game's font (DejaVu Sans): filled, outlined and shadowed text drawn into a
// layer.
#pragma once

#include <string>

#include "art/layer.hpp"

namespace art {

// The coverage of a line of text and where its ink lies (half-open pixel box).
struct TextInk {
  Mask mask;
  float baseline = 0;  // y of the baseline in the mask
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};
TextInk text_ink(const std::string& text, float pixel_height);

// How far the capitals rise above the baseline at a pixel height (for centring on capitals).
float cap_height(float pixel_height);

struct LetterStyle {
  float size = 24;      // the font's pixel height
  Rgb top{1, 1, 1};     // fill at the capitals' top...
  Rgb bottom{1, 1, 1};  // ...and at the baseline
  float bold = 0;       // extra stroke weight in pixels
  float outline = 0;    // outline width in pixels
  Rgb outline_colour{0, 0, 0};
  float shadow = 0;  // drop shadow offset down and right
  float shadow_alpha = 0.45f;
  float glow = 0;  // soft halo radius behind the lettering
  Rgb glow_colour{1, 1, 1};
  float glow_alpha = 0.6f;
  float bevel = 0;  // > 0: the letters are raised, lit from the upper left
  float gloss = 0;  // > 0: a shine across the upper half of the capitals
};

// Draws text centred horizontally on its ink at cx, with the middle of its capitals at cy.
// Returns the ink's width (0 while the font renders nothing).
float draw_text(Layer& layer, const std::string& text, float cx, float cy,
                const LetterStyle& style);

// The finished lettering of one piece of text in a layer of its own, with margin pixels for the
// outline and shadow, its ink's capitals placed as draw_text would centre them; ox, oy is the
// point of the layer that lands on (cx, cy).
struct Lettering {
  Layer layer;
  float ox = 0, oy = 0;
};
Lettering make_lettering(const TextInk& ink, float caps, const LetterStyle& style);

}  // namespace art
