// Row blends eight pixels at a time on processors with AVX2 (asked once, at run time). Each
// blends the longest run of whole groups of eight from the start and returns how many pixels
// it blended; the SSE2 forms of rows.hpp do the rest, with the same bytes.
#pragma once

#include "platform/raster/pixel.hpp"

namespace rt::raster::avx2 {

bool available();
int over_row(Pixel* dst, const Pixel* src, int n);
int over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);

}  // namespace rt::raster::avx2
