// Text: TrueType masks and fonts, sprite fonts, and text drawing on small targets.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/raster/truetype.hpp"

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

}  // namespace
