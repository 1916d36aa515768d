// Fonts: the ordinary TrueType font and sprite fonts made from glyph sprites.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/first_use_bank.hpp"
#include "platform/image.hpp"
#include "platform/types.hpp"

namespace rt {

struct Glyph {
  Image image;      // premultiplied; white (or coloured) where the glyph is
  double xoff = 0;  // from the pen position to the image's left edge
  double yoff = 0;  // from the line's top to the image's top edge
  double advance = 0;
};

struct Font {
  std::string name;
  int first_char = 32;
  std::vector<Glyph> glyphs;  // glyphs[k] is the character first_char + k
  double line_height = 0;     // height of one line of text, for vertical alignment
  double spacing = 0;         // extra pixels between glyphs
  const Glyph* glyph(unsigned char c) const {
    const int k = int(c) - first_char;
    return k >= 0 && k < int(glyphs.size()) ? &glyphs[std::size_t(k)] : nullptr;
  }
};

// A font made later: a pure function, so it is the same whenever it runs.
using FontMaking = std::function<Font()>;

// The fonts of the game, each made when it first writes or measures text (or anything else
// looks at it), or earlier; a copy of the bank writes with the very same fonts.
class FontBank : public FirstUseBank<Font> {
 public:
  FontId add_made_on_first_use(std::string name, FontMaking make) {
    Font known;
    known.name = std::move(name);
    return FirstUseBank::add_made_on_first_use(std::move(known), made_whole(std::move(make)));
  }
};

}  // namespace rt
