// Text: TrueType masks and fonts, sprite fonts, and text drawing on small targets.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/raster/truetype.hpp"
#include "raster_fixture.hpp"

namespace {

// The build already requires this font; the tests read it from disk.
const std::vector<unsigned char>& dejavu() {
  static const std::vector<unsigned char> data = [] {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }();
  return data;
}

int ink_in_columns(const rt::TextMask& m, int x0, int x1) {
  int ink = 0;
  for (int y = 0; y < m.height; ++y) {
    for (int x = x0; x < x1; ++x)
      ink += m.alpha[std::size_t(y * m.width + x)];
  }
  return ink;
}

TEST(TextMask, LineHasInkAboveTheBaselineAndGrowsWithText) {
  ASSERT_FALSE(dejavu().empty());
  const rt::TextMask one = rt::render_text_mask(dejavu().data(), dejavu().size(), "H", 20);
  const rt::TextMask two = rt::render_text_mask(dejavu().data(), dejavu().size(), "HH", 20);
  ASSERT_GT(one.width, 0);
  ASSERT_EQ(one.alpha.size(), std::size_t(one.width * one.height));
  EXPECT_GT(two.width, one.width + 8);
  EXPECT_EQ(two.height, one.height);
  EXPECT_GT(one.baseline, 10);
  EXPECT_LT(one.baseline, one.height);
  // "H" sits on the baseline: ink just above it, none below it.
  int above = 0, below = 0;
  for (int x = 0; x < one.width; ++x) {
    above += one.alpha[std::size_t((int(one.baseline) - 1) * one.width + x)];
    for (int y = int(one.baseline) + 1; y < one.height; ++y) {
      below += one.alpha[std::size_t(y * one.width + x)];
    }
  }
  EXPECT_GT(above, 255);
  EXPECT_EQ(below, 0);
  // The second glyph lands at a sub-pixel offset, so its ink differs a little.
  EXPECT_NEAR(ink_in_columns(two, 0, two.width), 2 * ink_in_columns(one, 0, one.width),
              0.02 * ink_in_columns(one, 0, one.width));
}

TEST(TextMask, KerningPullsPairsTogether) {
  // DejaVu Sans kerns "AV"; without kerning the pair would be as wide as "A" and "V" apart.
  const auto& f = dejavu();
  const rt::TextMask av = rt::render_text_mask(f.data(), f.size(), "AV", 30);
  const rt::TextMask a = rt::render_text_mask(f.data(), f.size(), "A", 30);
  const rt::TextMask v = rt::render_text_mask(f.data(), f.size(), "V", 30);
  EXPECT_LT(av.width, a.width + v.width - 1);
}

TEST(TextMask, CharactersTheFontLacksTakeNoRoom) {
  const auto& f = dejavu();
  const rt::TextMask plain = rt::render_text_mask(f.data(), f.size(), "AB", 20);
  const rt::TextMask odd = rt::render_text_mask(f.data(), f.size(), "A\x01\nB", 20);
  EXPECT_EQ(odd.width, plain.width);
  EXPECT_EQ(odd.alpha, plain.alpha);
  // Accented letters of UTF-8 text are the font's own glyphs, not boxes or two characters.
  const rt::TextMask n = rt::render_text_mask(f.data(), f.size(), "n", 20);
  const rt::TextMask enye = rt::render_text_mask(f.data(), f.size(), "\xC3\xB1", 20);
  EXPECT_EQ(enye.width, n.width);
}

TEST(TextMask, BadDataGivesAnEmptyMask) {
  const unsigned char junk[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const std::vector<std::pair<const unsigned char*, unsigned long>> cases = {
      {nullptr, 0}, {junk, sizeof junk}, {junk, 4}};
  for (const auto& [data, size] : cases) {
    const rt::TextMask m = rt::render_text_mask(data, size, "Hi", 20);
    EXPECT_EQ(m.width, 0);
    EXPECT_TRUE(m.alpha.empty());
  }
  EXPECT_TRUE(rt::render_text_mask(dejavu().data(), dejavu().size(), "Hi", 0).alpha.empty());
}

// Glyph sprite 5 wide, 3 tall, frames for "0", "1" and "2": "0" is visible in columns 1..3,
// "1" in column 2 only (in the middle row), "2" is empty.
rt::Sprite number_glyphs() {
  const rt::Pixel w = raster_test::opaque(255, 255, 255);
  rt::Sprite s = rt::centred_sprite("spr_digits", 5, 3, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 1; x <= 3; ++x)
      s.frames[0].at(x, y) = w;
  }
  s.frames[1].at(2, 1) = w;
  return s;
}

TEST(SpriteFont, GlyphsAreTrimmedToTheirVisibleColumns) {
  const rt::Font f = rt::make_sprite_font("digits", number_glyphs(), 48, 1);
  ASSERT_EQ(f.glyphs.size(), 3u);
  EXPECT_EQ(f.glyph('0')->advance, 3);
  EXPECT_EQ(f.glyph('0')->image.width, 3);
  EXPECT_EQ(f.glyph('0')->image.height, 3);
  EXPECT_EQ(f.glyph('1')->advance, 1);
  EXPECT_EQ(f.glyph('1')->image.at(0, 1), raster_test::opaque(255, 255, 255));
  EXPECT_EQ(f.glyph('2')->advance, 1);  // an empty frame: a third of the sprite's width
  EXPECT_EQ(f.glyph('3'), nullptr);
  EXPECT_EQ(f.line_height, 3);
}

struct TextScene : raster_test::Scene {
  TextScene() : Scene(30, 12) {
    canvas.set_font(fonts.add(rt::make_sprite_font("digits", number_glyphs(), 48, 1)));
    canvas.set_colour(rt::c_white);
  }
  // The columns of row y that hold any ink, as a string of '#' and '.'.
  std::string row(int y) const {
    std::string out;
    for (int x = 0; x < target.width; ++x)
      out += rt::red_of(at(x, y)) > 0 ? '#' : '.';
    return out;
  }
};

TEST(SpriteFont, MeasuresWithSpacingBetweenGlyphsOnly) {
  TextScene s;
  const struct {
    const char* text;
    double width;
  } cases[] = {{"", 0}, {"1", 1}, {"10", 5}, {"100", 9}, {"1x0", 5}, {"10\n1", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.canvas.text_width(c.text), c.width) << c.text;
  }
  EXPECT_EQ(s.canvas.text_height("10"), 3);
  EXPECT_EQ(s.canvas.text_height("1\n0"), 6);
}

TEST(SpriteFont, AlignsNumbersOnThePoint) {
  // "10" is 1 + 1 + 3 = 5 pixels wide: the "1" in the middle row, a pixel of space, the "0".
  const struct {
    rt::HAlign h;
    double x;
    int one;  // the column of the "1"
  } cases[] = {{rt::HAlign::left, 10, 10},
               {rt::HAlign::right, 20, 15},
               {rt::HAlign::centre, 20, 18},  // 17.5 to the nearest pixel
               {rt::HAlign::centre, 20.4, 18},
               {rt::HAlign::right, 2, -3}};
  for (const auto& c : cases) {
    TextScene s;
    s.canvas.set_halign(c.h);
    s.canvas.set_valign(rt::VAlign::top);
    s.canvas.text(c.x, 4, "10");
    std::string top(30, '.'), middle(30, '.');
    for (int x = c.one + 2; x < c.one + 5; ++x) {
      if (x >= 0) top[std::size_t(x)] = middle[std::size_t(x)] = '#';
    }
    if (c.one >= 0) middle[std::size_t(c.one)] = '#';
    EXPECT_EQ(s.row(4), top) << "x " << c.x;
    EXPECT_EQ(s.row(5), middle) << "x " << c.x;
  }
}

TEST(SpriteFont, VerticalAlignmentAndScale) {
  const struct {
    rt::VAlign v;
    double yscale;
    int first_row, rows;  // the "0" glyph's rows
  } cases[] = {{rt::VAlign::top, 1, 6, 3},
               {rt::VAlign::middle, 1, 5, 3},  // 6 - 1.5, to the nearest pixel
               {rt::VAlign::bottom, 1, 3, 3},
               {rt::VAlign::bottom, 2, 0, 6}};
  for (const auto& c : cases) {
    TextScene s;
    s.canvas.set_halign(rt::HAlign::left);
    s.canvas.set_valign(c.v);
    s.canvas.text(10, 6, "0", 1, c.yscale);
    for (int y = 0; y < 12; ++y) {
      const bool inked = s.row(y).find('#') != std::string::npos;
      EXPECT_EQ(inked, y >= c.first_row && y < c.first_row + c.rows) << "row " << y;
    }
  }
}

TEST(SpriteFont, TextColourAndAlphaMultiplyTheGlyphs) {
  const struct {
    rt::Colour colour;
    double alpha;
    raster_test::Rgb want;
  } cases[] = {{rt::c_white, 1, {255, 255, 255}},
               {rt::c_red, 1, {255, 0, 0}},
               {rt::c_cyan, 0.5, {0, 128, 128}},
               {0x804020, 1, {32, 64, 128}}};
  for (const auto& c : cases) {
    TextScene s;
    s.canvas.set_halign(rt::HAlign::left);
    s.canvas.set_valign(rt::VAlign::top);
    s.canvas.set_colour(c.colour);
    s.canvas.set_alpha(c.alpha);
    s.canvas.text(0, 0, "0");
    EXPECT_TRUE(raster_test::near(s.at(1, 1), c.want, 1)) << c.colour;
  }
}

TEST(TrueTypeFont, PrintableAsciiWithMetrics) {
  const rt::Font f = rt::load_truetype("font0", dejavu().data(), dejavu().size(), 22);
  ASSERT_EQ(f.glyphs.size(), 95u);
  EXPECT_EQ(f.first_char, 32);
  EXPECT_GT(f.line_height, 22);
  EXPECT_LT(f.line_height, 30);
  const rt::Glyph* space = f.glyph(' ');
  EXPECT_TRUE(space->image.empty());
  EXPECT_GT(space->advance, 4);
  const rt::Glyph* a = f.glyph('A');
  ASSERT_FALSE(a->image.empty());
  EXPECT_GT(a->yoff, 0);  // below the line's top, capitals start under the ascent
  EXPECT_LT(a->yoff + a->image.height, f.line_height);
  // White, premultiplied: every channel equals alpha.
  for (rt::Pixel p : a->image.pixels) {
    ASSERT_EQ(rt::red_of(p), rt::alpha_of(p));
    ASSERT_EQ(rt::blue_of(p), rt::alpha_of(p));
  }
  EXPECT_EQ(rt::load_truetype("bad", nullptr, 0, 22).glyphs.size(), 0u);
}

TEST(TrueTypeFont, DrawsCentredTextInTheCurrentColour) {
  raster_test::Scene s(200, 40);
  s.canvas.set_font(s.fonts.add(rt::load_truetype("font0", dejavu().data(), dejavu().size(), 22)));
  s.canvas.set_colour(rt::c_red);
  s.canvas.set_halign(rt::HAlign::centre);
  s.canvas.set_valign(rt::VAlign::middle);
  s.canvas.text(100, 20, "Get 10 points");
  // Ink is red only, and spreads evenly about the centre.
  int left = 200, right = -1, top = 40, bottom = -1;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      const rt::Pixel p = s.at(x, y);
      if (p == raster_test::opaque(0, 0, 0)) continue;
      ASSERT_EQ(rt::green_of(p), 0u);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  const double width = s.canvas.text_width("Get 10 points");
  EXPECT_GT(width, 100);
  EXPECT_NEAR(left, 100 - width / 2, 3);
  EXPECT_NEAR(right, 100 + width / 2, 3);
  EXPECT_NEAR((top + bottom) / 2.0, 20, 3);
}

}  // namespace
