// The nineteen symbols embossed on the balls, one per colour, so that no colour needs colour
// vision to tell apart; and the vertical bomb's double arrow.
#pragma once

#include "art/layer.hpp"
#include "art/shapes.hpp"

namespace art {

// The coverage of symbol k (0..18) centred on centre, about 2 * size pixels across.
Mask symbol_mask(int k, int w, int h, Vec centre, float size);

// The vertical bomb's mark: an arrow pointing both up and down, 2 * size pixels tall.
Mask double_arrow_mask(int w, int h, Vec centre, float size);

}  // namespace art
