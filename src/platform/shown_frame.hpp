// The frame last put on the screen, kept so that a frame is shown only where it changed: the
// rows of a new frame that differ from it, none when the frame is the same. A front end skips
// the copy and the present of an unchanged frame and uploads only the changed rows of the rest.
#pragma once

#include "platform/image.hpp"

namespace rt {

// Rows [first, end) of a frame; empty when first == end.
struct RowSpan {
  int first = 0;
  int end = 0;
  bool empty() const { return first >= end; }
  bool operator==(const RowSpan&) const = default;
};

class ShownFrame {
 public:
  // The rows of frame that differ from the frame shown last (every row when nothing was shown
  // yet, after forget, or when its size changed), from the first changed row to the last;
  // frame is then the frame shown.
  RowSpan take(const Image& frame);
  // What is on the screen is no longer the frame last taken (the screen was cleared or made
  // again): the next take changes every row.
  void forget() { known_ = false; }

 private:
  Image last_;
  bool known_ = false;
};

}  // namespace rt
