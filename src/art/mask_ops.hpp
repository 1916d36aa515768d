// Operations on coverage masks and layers: blur, grow, shift, combine, bevel.
#pragma once

#include "art/layer.hpp"
#include "art/shapes.hpp"

namespace art {

// A Gaussian-like blur (three box passes) of about the given standard deviation in pixels.
Mask blurred(const Mask& mask, float sigma);
Layer blurred(const Layer& layer, float sigma);

// Grown by radius pixels with a round pen: the coverage of an outline drawn around the shape.
Mask grown(const Mask& mask, float radius);

// Moved by whole pixels; what moves in from outside is empty.
Mask shifted(const Mask& mask, int dx, int dy);

// The same coverage in a larger mask, with margin empty pixels on each side.
Mask padded(const Mask& mask, int margin);

// Per-pixel combinations.
Mask multiplied(const Mask& a, const Mask& b);  // a and b
Mask minus(const Mask& a, const Mask& b);       // a without b
Mask unioned(const Mask& a, const Mask& b);     // a or b

// How a raised shape catches the light: positive where its edge faces the light, negative where
// it faces away, zero on flat parts. light points from the shape towards the light.
Mask bevel(const Mask& shape, float softness, Vec light);

// Lights and darkens a layer by a bevel, inside the shape only.
void apply_bevel(Layer& layer, const Mask& bevel_mask, Rgb light, Rgb dark, float strength);

}  // namespace art
