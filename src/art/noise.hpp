// Smooth noise for textures: Perlin noise and its fractal sum.
#pragma once

#include "art/layer.hpp"

namespace art {

// Perlin noise in about -1..1; seed picks an independent pattern.
float perlin(float x, float y, float z, int seed = 0);
// A fractal sum of octaves, in about -1..1.
float fbm(float x, float y, float z, int octaves, int seed = 0);

// A w x h field of fbm (values about -1..1) with features about scale pixels across, sampled
// every step pixels and interpolated between: large soft textures at a small cost.
Mask noise_field(int w, int h, float scale, int octaves, int seed, int step);

}  // namespace art
