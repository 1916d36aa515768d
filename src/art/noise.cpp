/*
 * Evaluates layered gradient noise through stb_perlin, whose implementation is compiled here
 * because the macro is defined before its header. A field is built by summing octaves at the
 * points of a coarse grid and blending those values for the pixels between. Nothing is kept
 * between calls, so equal arguments give equal results.
 */
#include "art/noise.hpp"

#include <algorithm>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_perlin.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace art {

float perlin(float x, float y, float z, int seed) {
  return stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed);
}

float fbm(float x, float y, float z, int octaves, int seed) {
  float sum = 0, amplitude = 0.5f, frequency = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // The z offset moves each octave to its own slice; otherwise all of them would sample the same
    // point at x = y = 0.
    sum += perlin(x * frequency, y * frequency, z + float(i) * 7.31f, seed) * amplitude;
    norm += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.03f;
  }
  // Dividing by the summed weights (0.875 for three octaves) keeps the range independent of the
  // octave count, which must be at least 1.
  return sum / norm * 1.4f;
}

Mask noise_field(int w, int h, float scale, int octaves, int seed, int step) {
  // The last pixel also needs the grid point beyond it: with w = 10 and step = 4, pixel 9 blends
  // columns 2 and 3 of 4.
  const int gw = w / step + 2, gh = h / step + 2;
  std::vector<float> grid(std::size_t(gw) * std::size_t(gh));
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx)
      grid[std::size_t(gy) * std::size_t(gw) + std::size_t(gx)] =
          fbm(float(gx * step) / scale, float(gy * step) / scale, 0.5f, octaves, seed);
  Mask out(w, h);
  const float inv = 1.0f / float(step);
  for (int y = 0; y < h; ++y) {
    const float fy = float(y) * inv;
    const int iy = int(fy);
    const float ty = fy - float(iy);
    const float* row0 = &grid[std::size_t(iy) * std::size_t(gw)];
    const float* row1 = row0 + gw;
    for (int x = 0; x < w; ++x) {
      const float fx = float(x) * inv;
      const int ix = int(fx);
      const float tx = fx - float(ix);
      const float top = row0[ix] + (row0[ix + 1] - row0[ix]) * tx;
      const float bottom = row1[ix] + (row1[ix + 1] - row1[ix]) * tx;
      out.at(x, y) = top + (bottom - top) * ty;
    }
  }
  return out;
}

}  // namespace art
