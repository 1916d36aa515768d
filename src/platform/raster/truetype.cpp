// Being written: fonts without glyphs until text drawing lands.
#include "platform/raster/truetype.hpp"

namespace rt {

TextMask render_text_mask(const unsigned char*, unsigned long, const std::string&, double) {
  return {};
}

Font load_truetype(const std::string& name, const unsigned char*, unsigned long,
                   double pixel_height) {
  Font f;
  f.name = name;
  f.line_height = pixel_height;
  return f;
}

Font make_sprite_font(const std::string& name, const Sprite& glyphs, int first_char,
                      double spacing) {
  Font f;
  f.name = name;
  f.first_char = first_char;
  f.spacing = spacing;
  f.line_height = glyphs.height;
  return f;
}

}  // namespace rt
