// How the frontends draw the pause control in the band beside the field: a dark disc with a
// light rim and the two bars of a pause sign, worked out at the screen's own pixels so that it is
// sharp at any density.
#pragma once

#include "platform/image.hpp"

namespace frontend {

// The control at side x side pixels, opaque, on the bars' black.
rt::Image pause_control_image(int side);

}  // namespace frontend
