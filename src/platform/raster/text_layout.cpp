/*
 * Measures text by adding up glyph advances: the width walks the string one '\n' at a time, while
 * the height only counts the breaks.
 */
#include "platform/raster/text_layout.hpp"

#include <algorithm>

namespace rt::raster {

double line_width(const Font& font, const char* begin, const char* end) {
  double width = 0;
  int glyphs = 0;
  for (const char* c = begin; c != end; ++c) {
    const Glyph* g = font.glyph(static_cast<unsigned char>(*c));
    if (g == nullptr) continue;
    width += g->advance;
    ++glyphs;
  }
  // Only glyphs the font has are counted, so three found glyphs get two gaps.
  return glyphs > 1 ? width + font.spacing * (glyphs - 1) : width;
}

double text_width(const Font& font, const std::string& s) {
  double widest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = std::min(s.find('\n', start), s.size());
    widest = std::max(widest, line_width(font, s.data() + start, s.data() + stop));
    // Text ending in '\n' has its empty last line measured too, just as text_height counts it.
    if (stop == s.size()) return widest;
    start = stop + 1;
  }
}

double text_height(const Font& font, const std::string& s) {
  return font.line_height * double(1 + std::count(s.begin(), s.end(), '\n'));
}

}  // namespace rt::raster
