// Fonts: the ordinary TrueType font and sprite fonts made from glyph sprites.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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

// A font made later: a pure function, so it is the same whenever it runs.
using FontMaking = std::function<Font()>;

class FontBank {
 public:
  FontId add(Font font);
  // A font known by its name and number at once, made when it first writes or measures text
  // (or anything else looks at it). A copy of the bank shares what it has made, or makes it
  // once for both, so every copy writes with the very same font.
  FontId add_made_on_first_use(std::string name, FontMaking make);
  FontId find(const std::string& name) const;
  // The font, made first when it is not made yet.
  const Font& get(FontId id) const {
    const Entry& e = *fonts_[std::size_t(id)];
    return e.made.load(std::memory_order_acquire) ? e.font : make(e);
  }
  bool is_made(FontId id) const { return fonts_[std::size_t(id)]->made.load(); }
  bool valid(FontId id) const { return id >= 0 && id < FontId(fonts_.size()); }

 private:
  struct Entry {
    mutable Font font;
    mutable FontMaking make;  // empty once made, or for a font added made
    mutable std::once_flag once;
    mutable std::atomic<bool> made{false};
  };
  static const Font& make(const Entry& e);
  FontId put(std::shared_ptr<Entry> entry);
  std::vector<std::shared_ptr<Entry>> fonts_;
  std::unordered_map<std::string, FontId> by_name_;
};

}  // namespace rt
