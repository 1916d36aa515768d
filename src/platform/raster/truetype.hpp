// Fonts made at start-up: the ordinary font from TrueType data, and sprite fonts from glyph
// sprites.
#pragma once

#include <string>

#include "platform/font.hpp"
#include "platform/sprite.hpp"

#include <cstdint>
#include <vector>

namespace rt {

// The coverage of one line of text rendered from TrueType data at pixel_height: 8-bit alpha,
// row by row. baseline is the y of the baseline inside the mask.
struct TextMask {
  int width = 0;
  int height = 0;
  double baseline = 0;
  std::vector<std::uint8_t> alpha;
};
TextMask render_text_mask(const unsigned char* data, unsigned long size, const std::string& text,
                          double pixel_height);

// Printable ASCII glyphs rendered at pixel_height, white, premultiplied.
Font load_truetype(const std::string& name, const unsigned char* data, unsigned long size,
                   double pixel_height);

// A font whose glyph for character first_char + k is frame k of the sprite. Proportional: each
// glyph is as wide as its visible part, with spacing pixels between glyphs.
Font make_sprite_font(const std::string& name, const Sprite& glyphs, int first_char,
                      double spacing);

}  // namespace rt
