// Fonts made on their first use: known by name and number at once, made once, and every copy of
// the bank writes with the very same font, whichever copy made it.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/font.hpp"

namespace {

rt::Font digits() {
  rt::Font f;
  f.name = "made as";  // the bank's name stays
  f.first_char = 48;
  f.line_height = 12;
  f.spacing = 1;
  for (int k = 0; k < 10; ++k) {
    rt::Glyph g;
    g.image = rt::Image(4 + k, 12);
    g.advance = 5 + k;
    f.glyphs.push_back(g);
  }
  return f;
}

TEST(FontOnFirstUse, KnownAtOnceMadeOnceAndSharedByCopies) {
  std::atomic<int> makings{0};
  rt::FontBank bank;
  rt::Font plain;
  plain.name = "font0";
  bank.add(plain);
  const rt::FontId id = bank.add_made_on_first_use("digits", [&] {
    ++makings;
    return digits();
  });
  EXPECT_EQ(id, 1);
  EXPECT_EQ(bank.find("digits"), 1);
  EXPECT_TRUE(bank.valid(id));
  EXPECT_TRUE(bank.is_made(0));
  EXPECT_FALSE(bank.is_made(id));

  const rt::FontBank copy = bank;  // as a world copies the shared fonts
  const rt::Font& f = copy.get(id);
  EXPECT_EQ(makings, 1);
  EXPECT_TRUE(bank.is_made(id));
  EXPECT_EQ(f.name, "digits");
  EXPECT_EQ(f.first_char, 48);
  ASSERT_NE(f.glyph('7'), nullptr);
  EXPECT_EQ(f.glyph('7')->advance, 12);
  EXPECT_EQ(f.glyph(':'), nullptr);
  EXPECT_EQ(&bank.get(id), &f);
  EXPECT_EQ(makings, 1);

  // Added again under its name, the font is replaced in its place, in this bank only.
  bank.add(plain);
  rt::Font again = digits();
  again.name = "digits";
  again.spacing = 3;
  EXPECT_EQ(bank.add(again), id);
  EXPECT_EQ(bank.get(id).spacing, 3);
  EXPECT_EQ(copy.get(id).spacing, 1);
}

}  // namespace
