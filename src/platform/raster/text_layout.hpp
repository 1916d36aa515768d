// Measuring text in a font: lines split at '\n', glyphs the font lacks take no room.
#pragma once

#include <string>

#include "platform/font.hpp"

namespace rt::raster {

// One line [begin, end): the glyphs' advances and the font's spacing between glyphs (none after
// the last).
double line_width(const Font& font, const char* begin, const char* end);

// The widest line, and the height of all lines.
double text_width(const Font& font, const std::string& s);
double text_height(const Font& font, const std::string& s);

}  // namespace rt::raster
