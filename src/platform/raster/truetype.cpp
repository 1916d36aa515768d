#include "platform/raster/truetype.hpp"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rt {

namespace {

// An opened font at one pixel height. stb_truetype trusts its data, so only data that at least
// holds a table directory is handed to it (our fonts are embedded at build time).
struct Face {
  stbtt_fontinfo info{};
  float scale = 0;
  int ascent = 0;   // pixels above the baseline, rounded up
  int descent = 0;  // pixels below the baseline, rounded up
  int line_gap = 0;
};

bool open_face(const unsigned char* data, unsigned long size, double pixel_height, Face* face) {
  if (data == nullptr || size < 12 || !(pixel_height > 0)) return false;
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || static_cast<unsigned long>(offset) >= size) return false;
  if (stbtt_InitFont(&face->info, data, offset) == 0) return false;
  face->scale = stbtt_ScaleForPixelHeight(&face->info, static_cast<float>(pixel_height));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  face->ascent = static_cast<int>(std::ceil(ascent * face->scale));
  face->descent = static_cast<int>(std::ceil(-descent * face->scale));
  face->line_gap = static_cast<int>(std::lround(gap * face->scale));
  return true;
}

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<int> code_points(const std::string& text) {
  std::vector<int> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    if (b >= 0xF8) extra = 0;
    int cp = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    bool valid = i + std::size_t(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + std::size_t(k)]);
      valid = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      extra = 0;
      cp = b;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

// Where one glyph of a line lands, in pixels relative to the pen's start and the baseline.
struct PlacedGlyph {
  int glyph = 0;
  float shift = 0;  // sub-pixel part of the pen position
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

}  // namespace

TextMask render_text_mask(const unsigned char* data, unsigned long size, const std::string& text,
                          double pixel_height) {
  TextMask mask;
  Face face;
  if (!open_face(data, size, pixel_height, &face)) return mask;

  // Lay the line out: pen positions with kerning, and the box that holds every glyph.
  std::vector<PlacedGlyph> placed;
  // Characters the font lacks are left out (rather than drawn as its empty box).
  std::vector<int> glyphs;
  for (int cp : code_points(text)) {
    const int g = stbtt_FindGlyphIndex(&face.info, cp);
    if (g != 0) glyphs.push_back(g);
  }
  float pen = 0;
  int left = 0, top = -face.ascent, bottom = face.descent;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    PlacedGlyph p;
    p.glyph = glyphs[i];
    const float start = std::floor(pen);
    p.shift = pen - start;
    stbtt_GetGlyphBitmapBoxSubpixel(&face.info, p.glyph, face.scale, face.scale, p.shift, 0, &p.x0,
                                    &p.y0, &p.x1, &p.y1);
    p.x0 += int(start);
    p.x1 += int(start);
    if (p.x1 > p.x0 && p.y1 > p.y0) {
      left = std::min(left, p.x0);
      top = std::min(top, p.y0);
      bottom = std::max(bottom, p.y1);
      placed.push_back(p);
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, p.glyph, &advance, &bearing);
    pen += advance * face.scale;
    if (i + 1 < glyphs.size()) {
      pen += stbtt_GetGlyphKernAdvance(&face.info, p.glyph, glyphs[i + 1]) * face.scale;
    }
  }
  int right = static_cast<int>(std::ceil(pen));
  for (const PlacedGlyph& p : placed)
    right = std::max(right, p.x1);

  mask.width = right - left;
  mask.height = bottom - top;
  mask.baseline = -top;
  mask.alpha.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);

  // Each glyph is rendered on its own and added in, so that touching glyphs keep their coverage.
  std::vector<unsigned char> scratch;
  for (const PlacedGlyph& p : placed) {
    const int w = p.x1 - p.x0, h = p.y1 - p.y0;
    scratch.assign(std::size_t(w) * std::size_t(h), 0);
    stbtt_MakeGlyphBitmapSubpixel(&face.info, scratch.data(), w, h, w, face.scale, face.scale,
                                  p.shift, 0, p.glyph);
    for (int y = 0; y < h; ++y) {
      std::uint8_t* row = &mask.alpha[std::size_t(p.y0 - top + y) * std::size_t(mask.width) +
                                      std::size_t(p.x0 - left)];
      const unsigned char* src = &scratch[std::size_t(y) * std::size_t(w)];
      for (int x = 0; x < w; ++x)
        row[x] = std::uint8_t(std::min(255, row[x] + src[x]));
    }
  }
  return mask;
}

Font load_truetype(const std::string& name, const unsigned char* data, unsigned long size,
                   double pixel_height) {
  Font font;
  font.name = name;
  font.first_char = 32;
  font.line_height = pixel_height;
  Face face;
  if (!open_face(data, size, pixel_height, &face)) return font;
  font.line_height = face.ascent + face.descent + face.line_gap;

  for (int c = 32; c <= 126; ++c) {
    Glyph glyph;
    const int g = stbtt_FindGlyphIndex(&face.info, c);
    if (g == 0) {
      // A character the font lacks takes no room.
      font.glyphs.emplace_back();
      continue;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, g, &advance, &bearing);
    glyph.advance = advance * face.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, g, face.scale, face.scale, &x0, &y0, &x1, &y1);
    glyph.xoff = x0;
    glyph.yoff = face.ascent + y0;
    if (x1 > x0 && y1 > y0) {
      std::vector<unsigned char> coverage(std::size_t(x1 - x0) * std::size_t(y1 - y0), 0);
      stbtt_MakeGlyphBitmap(&face.info, coverage.data(), x1 - x0, y1 - y0, x1 - x0, face.scale,
                            face.scale, g);
      glyph.image = Image(x1 - x0, y1 - y0);
      for (std::size_t i = 0; i < coverage.size(); ++i) {
        const unsigned a = coverage[i];
        glyph.image.pixels[i] = pack_rgba(a, a, a, a);
      }
    }
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

Font make_sprite_font(const std::string& name, const Sprite& glyphs, int first_char,
                      double spacing) {
  Font font;
  font.name = name;
  font.first_char = first_char;
  font.spacing = spacing;
  font.line_height = glyphs.height;

  for (const Image& frame : glyphs.frames) {
    // The visible columns: the first and last that hold more than a faint shadow, so that a
    // glyph's soft outer glow does not widen its advance.
    constexpr unsigned visible_alpha = 40;
    int first = frame.width, last = -1;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        if (alpha_of(frame.at(x, y)) < visible_alpha) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    Glyph glyph;
    if (last < first) {
      // An empty frame is a space.
      glyph.advance = std::max(1, glyphs.width / 3);
    } else {
      const int w = last - first + 1;
      glyph.image = Image(w, frame.height);
      for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < w; ++x)
          glyph.image.at(x, y) = frame.at(first + x, y);
      }
      glyph.advance = w;
    }
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

}  // namespace rt
