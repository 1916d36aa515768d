// Row blends eight pixels at a time on processors with AVX2 (asked once, at run time). Each
// blends the longest run of whole groups of eight from the start of its row (of every row) and
// returns how many pixels a row it blended; the SSE2 forms of rows.hpp do the rest, with the
// same bytes.
#pragma once

#include <cstddef>

#include "platform/raster/pixel.hpp"

namespace rt::raster::avx2 {

bool available();
int over_row(Pixel* dst, const Pixel* src, int n);
int over_row_tinted(Pixel* dst, const Pixel* src, int n, Tint t);
int over_rows(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src, std::ptrdiff_t src_stride,
              int n, int rows);
int over_rows_tinted(Pixel* dst, std::ptrdiff_t dst_stride, const Pixel* src,
                     std::ptrdiff_t src_stride, int n, int rows, Tint t);

}  // namespace rt::raster::avx2
