#include "platform/shown_frame.hpp"

#include <algorithm>
#include <cstddef>

namespace rt {

namespace {

// Whether two rows differ: every pixel is read, without a branch inside the row, so that the
// compiler can compare many pixels at a time; the branch is taken once a row.
bool rows_differ(const Pixel* a, const Pixel* b, int width) {
  Pixel any = 0;
  for (int x = 0; x < width; ++x)
    any |= a[x] ^ b[x];
  return any != 0;
}

}  // namespace

RowSpan ShownFrame::take(const Image& frame) {
  const int w = frame.width, h = frame.height;
  if (!known_ || last_.width != w || last_.height != h) {
    last_ = frame;
    known_ = true;
    return {0, std::max(h, 0)};
  }
  const Pixel* now = frame.pixels.data();
  Pixel* was = last_.pixels.data();
  const auto row = [w](int y) { return std::size_t(y) * std::size_t(w); };
  int first = 0;
  while (first < h && !rows_differ(now + row(first), was + row(first), w))
    ++first;
  if (first == h) return {h, h};
  int end = h;
  while (end - 1 > first && !rows_differ(now + row(end - 1), was + row(end - 1), w))
    --end;
  std::copy(now + row(first), now + row(end), was + row(first));
  return {first, end};
}

}  // namespace rt
