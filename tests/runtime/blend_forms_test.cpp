// The faster forms of the blends' arithmetic give the very numbers of the per-pixel arithmetic
// of pixel.hpp: every quotient, and rows of random and edge-valued pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/raster/blit.hpp"
#include "platform/raster/lanes.hpp"
#include "platform/raster/pixel.hpp"
#include "platform/raster/rows.hpp"

namespace {

using rt::Pixel;
using rt::raster::Tint;

// Every pixel whose channels are edge values, premultiplied or not (a channel above its alpha
// is what a careless texture holds, and the blends clamp it the same way).
std::vector<Pixel> edge_pixels() {
  const unsigned levels[] = {0, 1, 127, 128, 254, 255};
  std::vector<Pixel> out;
  for (unsigned r : levels)
    for (unsigned g : levels)
      for (unsigned b : levels)
        for (unsigned a : levels)
          out.push_back(rt::pack_rgba(r, g, b, a));
  return out;
}

// Random pixels, a quarter of them empty and a quarter opaque.
std::vector<Pixel> random_pixels(std::uint32_t seed, std::size_t n) {
  std::vector<Pixel> out;
  for (std::size_t i = 0; i < n; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    out.push_back(seed % 4 == 0 ? 0 : seed % 4 == 1 ? (seed | 0xFF000000u) : seed);
  }
  return out;
}

// The row forms for builds without vectors and the vector ones, against the plain ones, on every
// pair of edge pixels (each texel over several targets) and on random rows.
TEST(BlendForms, RowFormsAgreeWithThePlainOnes) {
  using namespace rt::raster;
  const std::vector<Pixel> edges = edge_pixels();
  std::vector<std::pair<std::vector<Pixel>, std::vector<Pixel>>> rows;
  for (std::size_t turn = 0; turn < edges.size(); turn += 37) {
    std::vector<Pixel> dst(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i)
      dst[i] = edges[(i * 7 + turn) % edges.size()];
    rows.emplace_back(edges, dst);
  }
  for (std::uint32_t seed = 1; seed <= 8; ++seed)
    rows.emplace_back(random_pixels(seed, 203), random_pixels(seed + 100, 203));
  // Runs of equal texels, as a gradient has them, some with channels above their alpha.
  std::vector<Pixel> runs;
  for (std::size_t i = 0; i < edges.size(); i += 3)
    runs.insert(runs.end(), i % 5 + 1, edges[i]);
  rows.emplace_back(runs, random_pixels(77, runs.size()));
  // Stretches of opaque, empty and mixed texels of 1 to 19, as a sprite's rows have them, so
  // that whole groups of eight are opaque or empty at every offset.
  std::vector<Pixel> stretches;
  const std::vector<Pixel> mixed = random_pixels(99, 400);
  for (std::size_t k = 0; stretches.size() < 400; ++k) {
    const std::size_t length = k * 7 % 19 + 1;
    for (std::size_t i = 0; i < length; ++i) {
      const Pixel p = mixed[stretches.size()];
      stretches.push_back(k % 3 == 0 ? (p | 0xFF000000u) : k % 3 == 1 ? 0 : p);
    }
  }
  rows.emplace_back(stretches, random_pixels(98, stretches.size()));
  const Tint tints[] = {{},
                        {0, 0, 0, 0},
                        {1, 1, 1, 1},
                        {128, 128, 128, 128},
                        {254, 254, 254, 254},
                        {255, 0, 40, 200},
                        {3, 9, 27, 81},
                        {0, 255, 255, 255}};
  using Form = void (*)(Pixel*, const Pixel*, int, Tint);
  using Fill = void (*)(Pixel*, int, Pixel);
  struct Forms {
    const char* what;
    Form fast_words, fast_vector, reference;
  };
  const Forms row_forms[] = {
      {"over", [](Pixel* d, const Pixel* s, int n, Tint) { words::over_row(d, s, n); },
       [](Pixel* d, const Pixel* s, int n, Tint) { over_row(d, s, n); },
       [](Pixel* d, const Pixel* s, int n, Tint) { plain::over_row(d, s, n); }},
      {"over tinted", words::over_row_tinted, over_row_tinted, plain::over_row_tinted},
      {"add tinted", words::add_row_tinted, add_row_tinted, plain::add_row_tinted},
  };
  struct Fills {
    const char* what;
    Fill fast_words, fast_vector, reference;
  };
  const Fills fill_forms[] = {{"over fill", words::over_fill, over_fill, plain::over_fill},
                              {"add fill", words::add_fill, add_fill, plain::add_fill}};
  for (const auto& [src, dst] : rows) {
    const int n = int(src.size());
    for (const Forms& f : row_forms) {
      for (const Tint& t : tints) {
        std::vector<Pixel> want = dst, by_vector = dst;
        f.reference(want.data(), src.data(), n, t);
        f.fast_vector(by_vector.data(), src.data(), n, t);
        ASSERT_EQ(by_vector, want)
            << f.what << ", tint " << t.r << " " << t.g << " " << t.b << " " << t.a;
        std::vector<Pixel> by_words = dst;
        f.fast_words(by_words.data(), src.data(), n, t);
        ASSERT_EQ(by_words, want) << f.what << ", tint " << t.r << " " << t.g << " " << t.b << " "
                                  << t.a;
      }
    }
    for (const Fills& f : fill_forms) {
      for (std::size_t k = 0; k < src.size(); k += 5) {
        std::vector<Pixel> want = dst, by_words = dst, by_vector = dst;
        f.reference(want.data(), n, src[k]);
        f.fast_words(by_words.data(), n, src[k]);
        f.fast_vector(by_vector.data(), n, src[k]);
        ASSERT_EQ(by_words, want) << f.what << " of " << std::hex << src[k];
        ASSERT_EQ(by_vector, want) << f.what << " of " << std::hex << src[k];
      }
    }
  }
}

#if defined(__SSE2__)
// Both divisions by 255 of the 16-bit lanes, for every product two channels can make.
TEST(BlendForms, LaneDivisionsAgreeOnEveryProduct) {
  for (int v = 0; v <= 255 * 255; v += 8) {
    alignas(16) std::uint16_t in[8], by_multiply[8], by_shifts[8];
    for (int k = 0; k < 8; ++k)
      in[k] = std::uint16_t(v + k > 255 * 255 ? 255 * 255 : v + k);
    const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(in));
    _mm_store_si128(reinterpret_cast<__m128i*>(by_multiply),
                    rt::raster::lanes::div255_by_multiply(x));
    _mm_store_si128(reinterpret_cast<__m128i*>(by_shifts), rt::raster::lanes::div255_by_shifts(x));
    for (int k = 0; k < 8; ++k) {
      // v / 255 rounded (255 is odd, so there is never a half to round).
      const unsigned want = (2u * in[k] + 255) / 510;
      ASSERT_EQ(by_multiply[k], want) << in[k];
      ASSERT_EQ(by_shifts[k], want) << in[k];
    }
  }
}
#endif

// The loops over a sprite's rows against the plain row loop called row by row, the rows of a
// narrower source placed in a wider target.
TEST(BlendForms, RowsOfASpriteAgreeWithItsRowsOneByOne) {
  using namespace rt::raster;
  const Tint tints[] = {{}, {128, 128, 128, 128}, {255, 0, 40, 200}};
  for (int n : {1, 4, 13, 24, 29, 48}) {
    const int rows = 9, src_stride = n + 3, dst_stride = n + 20;
    const std::vector<Pixel> src = random_pixels(std::uint32_t(n), std::size_t(src_stride * rows));
    const std::vector<Pixel> dst =
        random_pixels(std::uint32_t(n + 50), std::size_t(dst_stride * rows));
    for (const Tint& t : tints) {
      for (int form = 0; form < 3; ++form) {
        std::vector<Pixel> want = dst, got = dst;
        for (int row = 0; row < rows; ++row) {
          Pixel* d = want.data() + row * dst_stride + 5;
          const Pixel* s = src.data() + row * src_stride;
          if (form == 0) plain::over_row(d, s, n);
          if (form == 1) plain::over_row_tinted(d, s, n, t);
          if (form == 2) plain::add_row_tinted(d, s, n, t);
        }
        if (form == 0) over_rows(got.data() + 5, dst_stride, src.data(), src_stride, n, rows);
        if (form == 1)
          over_rows_tinted(got.data() + 5, dst_stride, src.data(), src_stride, n, rows, t);
        if (form == 2)
          add_rows_tinted(got.data() + 5, dst_stride, src.data(), src_stride, n, rows, t);
        ASSERT_EQ(got, want) << "form " << form << ", " << n << " pixels a row";
      }
    }
  }
}

// Sprites turned, scaled, mirrored and stretched, of random and of edge-valued texels, over
// random targets: the samplers that give the middle of each row its own loop against the one
// that samples every pixel as the outline's are.
TEST(BlendForms, SamplersAgreeWithThePerPixelOne) {
  using namespace rt::raster;
  const std::vector<Pixel> edges = edge_pixels();
  struct Shape {
    int w, h;
  };
  const Shape shapes[] = {{1, 1}, {2, 3}, {9, 7}, {36, 36}, {48, 5}};
  const Tint tints[] = {{}, {128, 128, 128, 128}, {255, 10, 90, 200}, {1, 1, 1, 1}};
  std::uint32_t seed = 7;
  const auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
  };
  const auto unit = [&] { return double(next() % 1000000) / 1000000; };
  // Images with an empty margin of 0 to 3 texels (a ball's clear corners and rim), whose
  // outline the samplers may leave out.
  for (int k = 0; k < int(std::size(shapes)) * 4; ++k) {
    const Shape& shape = shapes[k / 4];
    const int margin = k % 4;
    rt::Image img(shape.w, shape.h);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const bool inside = std::min({x, y, img.width - 1 - x, img.height - 1 - y}) >= margin;
        img.at(x, y) = !inside            ? 0
                       : (x + y) % 2 == 0 ? edges[next() % edges.size()]
                                          : random_pixels(next(), 1)[0];
      }
    for (int round = 0; round < 40; ++round) {
      // Quarter turns, turns of any angle, scales from a tenth to five times, mirrored and
      // sheared, at positions partly off the target.
      const double angle = round % 4 == 0 ? 90.0 * (next() % 4) : unit() * 360;
      const double sx = (0.1 + unit() * 4.9) * (next() % 5 == 0 ? -1 : 1);
      const double sy = next() % 3 == 0 ? sx : (0.1 + unit() * 4.9);
      const double c = std::cos(angle / 57.29577951308232),
                   sn = std::sin(angle / 57.29577951308232);
      const Affine m{c * sx,           sn * sy + (round % 7 == 0 ? 0.4 : 0),
                     -sn * sx,         c * sy,
                     unit() * 60 - 10, unit() * 60 - 10};
      const Tint t = tints[round % 4];
      const Mode mode = round % 3 == 0 ? Mode::add : Mode::over;
      rt::Image want(48, 48);
      for (Pixel& p : want.pixels)
        p = next() | (round % 2 ? 0xFF000000u : 0);
      rt::Image by_vector = want, by_plain = want, by_words = want;
      plain::blit_affine_per_pixel(want, img, m, t, mode);
      blit_affine(by_vector, img, m, t, mode);
      plain::blit_affine(by_plain, img, m, t, mode);
      words::blit_affine(by_words, img, m, t, mode);
      const auto what = [&] {
        return std::to_string(shape.w) + "x" + std::to_string(shape.h) + " margin " +
               std::to_string(margin) + " round " + std::to_string(round);
      };
      ASSERT_EQ(by_vector.pixels, want.pixels) << what();
      ASSERT_EQ(by_plain.pixels, want.pixels) << what();
      ASSERT_EQ(by_words.pixels, want.pixels) << what();
    }
  }
}

}  // namespace
