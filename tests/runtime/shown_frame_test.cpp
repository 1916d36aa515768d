// The rows of a frame that changed since the frame last shown: what the page and the window
// upload, and whether they present at all.
#include "platform/shown_frame.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int w = 7, h = 12;

// One colour all over, except that the pixels listed differ by a single level of blue, so a
// comparison with any tolerance would miss them.
rt::Image with_pixels(std::vector<std::pair<int, int>> at) {
  rt::Image f(w, h, rt::pack_rgba(10, 20, 30, 255));
  for (auto [x, y] : at)
    f.at(x, y) = rt::pack_rgba(10, 20, 31, 255);
  return f;
}

TEST(ShownFrame, TheRowsFromTheFirstChangeToTheLast) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;
    rt::RowSpan rows;
  };
  // Spans are half-open: a change in row 5 alone gives {5, 6}, and no change gives the empty {h,
  // h}. Changes in rows 2 and 9 give {2, 10}, the unchanged rows between included.
  const Case cases[] = {
      {"the same frame", {}, {h, h}},
      {"one pixel inside", {{3, 5}}, {5, 6}},
      {"the first pixel", {{0, 0}}, {0, 1}},
      {"the last pixel", {{w - 1, h - 1}}, {h - 1, h}},
      {"two rows apart", {{6, 2}, {0, 9}}, {2, 10}},
  };
  for (const Case& c : cases) {
    rt::ShownFrame shown;
    EXPECT_EQ(shown.take(with_pixels({})), (rt::RowSpan{0, h})) << c.what << ": nothing shown yet";
    EXPECT_EQ(shown.take(with_pixels(c.changed)), c.rows) << c.what;
  }
}

TEST(ShownFrame, KeepsWhatItWasGivenAndStartsAgainWhenTold) {
  // Each take is compared with the one before it, so the order of these calls matters.
  rt::ShownFrame shown;
  shown.take(with_pixels({}));
  EXPECT_EQ(shown.take(with_pixels({{2, 4}})), (rt::RowSpan{4, 5}));
  EXPECT_TRUE(shown.take(with_pixels({{2, 4}})).empty()) << "the changed rows were not kept";
  EXPECT_EQ(shown.take(with_pixels({})), (rt::RowSpan{4, 5})) << "going back is a change";
  shown.forget();
  // The same pixels as the last take, yet every row counts again after forget().
  EXPECT_EQ(shown.take(with_pixels({})), (rt::RowSpan{0, h}));
  EXPECT_EQ(shown.take(rt::Image(w, h + 1)), (rt::RowSpan{0, h + 1})) << "a frame of another size";
}

}  // namespace
