// Fonts: the ordinary TrueType font and sprite fonts made from glyph sprites.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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

class FontBank {
 public:
  FontId add(Font font);
  FontId find(const std::string& name) const;
  const Font& get(FontId id) const { return fonts_[std::size_t(id)]; }
  bool valid(FontId id) const { return id >= 0 && id < FontId(fonts_.size()); }

 private:
  std::vector<Font> fonts_;
  std::unordered_map<std::string, FontId> by_name_;
};

}  // namespace rt
