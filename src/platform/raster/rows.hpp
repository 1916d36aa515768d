// Blending whole rows of pixels: the inner loops of sprites and rectangles. Each has a vector
// form (SSE2, where the compiler offers it), a form in 64-bit words for builds without vectors,
// and a plain form; all give the same bytes as the per-pixel arithmetic of pixel.hpp.
#pragma once

#include <cstddef>

#include "platform/raster/pixel.hpp"

namespace rt::raster {

// dst = over(dst, src) for n pixels; opaque texels are copied and empty ones skipped.
void over_row(Pixel* dst, const Pixel* src, int n);
// dst = over(dst, tint(src, t)).
void over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);
// dst = add(dst, tint(src, t)).
void add_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);
// The same for rows of n pixels, each row stride pixels after the one before in its image:
// the loops of a whole sprite, which ask once what the processor offers.
void over_rows(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src, std::ptrdiff_t src_stride,
               int n, int rows);
void over_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                      std::ptrdiff_t src_stride, int n, int rows, Tint t);
void add_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                     std::ptrdiff_t src_stride, int n, int rows, Tint t);
// n pixels of one colour: dst = over(dst, s), or add(dst, s).
void over_fill(Pixel* dst, int n, Pixel s);
void add_fill(Pixel* dst, int n, Pixel s);

// The plain forms, also used for the ends of rows; the tests hold the two forms to each other.
namespace plain {
void over_row(Pixel* dst, const Pixel* src, int n);
void over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);
void add_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);
void over_fill(Pixel* dst, int n, Pixel s);
void add_fill(Pixel* dst, int n, Pixel s);
}  // namespace plain

// The forms of a build without vectors, in 64-bit words: two texels a word for over_row, four
// channels a multiply (word.hpp) for the others.
namespace words {
void over_row(Pixel* dst, const Pixel* src, int n);
void over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);
void add_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);
void over_fill(Pixel* dst, int n, Pixel s);
void add_fill(Pixel* dst, int n, Pixel s);
}  // namespace words

}  // namespace rt::raster
