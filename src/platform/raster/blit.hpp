// Drawing images into a target: the exact row path for unscaled images at whole pixels, and the
// bilinear path for images scaled, turned or stretched by any affine map.
#pragma once

#include "platform/image.hpp"
#include "platform/raster/pixel.hpp"

namespace rt::raster {

// Maps image coordinates (u, v), where texel (i, j) covers [i, i+1) x [j, j+1), to target
// pixels: x = a*u + b*v + tx, y = c*u + d*v + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// src with its top-left texel on target pixel (x, y), each texel tinted, clipped to the target.
void blit(Image& dst, const Image& src, int x, int y, Tint t, Mode mode);

// src placed by the map, sampled bilinearly at each target pixel's centre, its outline
// anti-aliased by coverage, clipped to the target.
void blit_affine(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode);
namespace plain {
// The same without vector instructions; the tests hold the two to each other.
void blit_affine(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode);
// The same with every pixel sampled as the outline's are, clamped and weighed by its coverage,
// where the others give the middle of each row a loop of its own; the tests hold them to it.
void blit_affine_per_pixel(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode);
}  // namespace plain
namespace words {
// The same in 64-bit words (word.hpp), as a build without vectors draws it.
void blit_affine(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode);
}  // namespace words

// src with its point (ox, oy) at target position (x, y), scaled (a negative scale mirrors) and
// turned counter-clockwise on screen by angle degrees. Unscaled, unturned images snap to the
// nearest whole pixel and take the exact path; everything else is sampled bilinearly.
void place(Image& dst, const Image& src, double x, double y, double ox, double oy, double xscale,
           double yscale, double angle, Tint t, Mode mode);

}  // namespace rt::raster
