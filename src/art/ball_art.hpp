// The ball as every look draws it: a lit, glossy sphere in one of the nineteen colours with its
// embossed symbol, or with the vertical bomb's mark.
#pragma once

#include "art/layer.hpp"
#include "art/shapes.hpp"

namespace art {

enum class BallMark { symbol, vertical_bomb, none };

// Ball frame 0..18 (frame 19: the vertical bomb's dark body) of radius r at centre.
void draw_ball(Layer& layer, int frame, Vec centre, float r, BallMark mark);

}  // namespace art
