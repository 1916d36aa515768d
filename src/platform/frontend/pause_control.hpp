// How the frontends draw the controls in the band beside the field: a dark disc with a light rim
// and the control's sign (the two bars of a pause, an arrow down onto a bar for the push of the
// next row, a question mark for the hint), worked out at the screen's own pixels so that it is
// sharp at any density. An urgent control's rim glows.
#pragma once

#include "platform/image.hpp"
#include "platform/input.hpp"

namespace frontend {

// The control of key at side x side pixels, opaque, on the bars' black; glow 0 to 1 lights its
// rim.
rt::Image control_image(rt::Key key, int side, double glow = 0);

// How much an urgent control glows at a step of the frontend's clock: a slow pulse, in eighths.
double control_glow(long long frame);

}  // namespace frontend
