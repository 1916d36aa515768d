// Bilinear samples of an image and their blending onto one target pixel, in a plain and a
// vector (SSE2) form that give the same bytes.
#pragma once

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

#include "platform/raster/lanes.hpp"
#endif

#include "platform/image.hpp"
#include "platform/raster/pixel.hpp"
#include "platform/raster/word.hpp"

namespace rt::raster::bilinear {

// How a texel is tinted: not at all, by one factor for all four channels (white at an alpha, the
// usual case), or channel by channel.
enum class TintKind { none, uniform, channels };

TintKind kind_of(Tint t) {
  if (t.identity()) return TintKind::none;
  if (t.r == t.a && t.g == t.a && t.b == t.a) return TintKind::uniform;
  return TintKind::channels;
}

template <TintKind K>
inline Pixel apply(Pixel p, Tint t) {
  if constexpr (K == TintKind::none) {
    return p;
  } else if constexpr (K == TintKind::uniform) {
    return scale(p, t.a);
  } else {
    return tint(p, t);
  }
}

// p + (q - p) * f / 256 in every channel, f in 0..255.
inline Pixel lerp(Pixel p, Pixel q, unsigned f) {
  const unsigned g = 256 - f;
  const std::uint32_t rb = (((p & low_lanes) * g + (q & low_lanes) * f) >> 8) & low_lanes;
  const std::uint32_t ga = (((p >> 8) & low_lanes) * g + ((q >> 8) & low_lanes) * f) & ~low_lanes;
  return rb | ga;
}

// The texel at (u, v), or the nearest edge texel when (u, v) lies outside the image.
inline Pixel texel(const Image& img, std::int64_t u, std::int64_t v) {
  u = std::clamp<std::int64_t>(u, 0, img.width - 1);
  v = std::clamp<std::int64_t>(v, 0, img.height - 1);
  return img.pixels[std::size_t(v) * std::size_t(img.width) + std::size_t(u)];
}

// The bilinear sample at fixed-point texel coordinates (16.16, texel centres at whole numbers).
inline Pixel sample(const Image& img, std::int64_t fu, std::int64_t fv) {
  const std::int64_t u = fu >> 16, v = fv >> 16;
  const unsigned fx = unsigned(fu >> 8) & 0xFF, fy = unsigned(fv >> 8) & 0xFF;
  Pixel p00, p10, p01, p11;
  if (u >= 0 && v >= 0 && u + 1 < img.width && v + 1 < img.height) {
    const Pixel* row = &img.pixels[std::size_t(v) * std::size_t(img.width) + std::size_t(u)];
    p00 = row[0];
    p10 = row[1];
    p01 = row[img.width];
    p11 = row[img.width + 1];
  } else {
    p00 = texel(img, u, v);
    p10 = texel(img, u + 1, v);
    p01 = texel(img, u, v + 1);
    p11 = texel(img, u + 1, v + 1);
  }
  return lerp(lerp(p00, p10, fx), lerp(p01, p11, fx), fy);
}

// One target pixel: the sample at (fu, fv), weighed by the pixel's coverage (0..256), tinted and
// blended.
template <Mode M, TintKind K>
struct PlainPixel {
  Tint t;
  explicit PlainPixel(Tint tint) : t(tint) {}
  void operator()(Pixel& out, const Image& img, std::int64_t fu, std::int64_t fv,
                  unsigned cover) const {
    Pixel s = sample(img, fu, fv);
    if (cover < 256) s = scale(s, (cover * 255 + 128) >> 8);
    put(out, s);
  }
  void inside4(Pixel* out, const Image& img, std::int64_t fu, std::int64_t fv, std::int64_t du,
               std::int64_t dv) const {
    for (int k = 0; k < 4; ++k, fu += du, fv += dv)
      inside(out[k], img, fu, fv);
  }
  // The same for a sample whose four texels are inside the image, on a pixel wholly covered.
  void inside(Pixel& out, const Image& img, std::int64_t fu, std::int64_t fv) const {
    const unsigned fx = unsigned(fu >> 8) & 0xFF, fy = unsigned(fv >> 8) & 0xFF;
    const Pixel* row =
        &img.pixels[std::size_t(fv >> 16) * std::size_t(img.width) + std::size_t(fu >> 16)];
    put(out, lerp(lerp(row[0], row[1], fx), lerp(row[img.width], row[img.width + 1], fx), fy));
  }

 private:
  void put(Pixel& out, Pixel s) const {
    if (s == 0) return;
    out = M == Mode::over ? over(out, apply<K>(s, t)) : add(out, apply<K>(s, t));
  }
};

// The same with each texel's channels in the lanes of a 64-bit word (word.hpp), for builds
// without vectors: the blends between texels take half the multiplies.
template <Mode M, TintKind K>
struct WordPixel {
  Tint t;
  explicit WordPixel(Tint tint) : t(tint) {}
  void operator()(Pixel& out, const Image& img, std::int64_t fu, std::int64_t fv,
                  unsigned cover) const {
    const std::int64_t u = fu >> 16, v = fv >> 16;
    if (u >= 0 && v >= 0 && u + 1 < img.width && v + 1 < img.height) {
      const Pixel* row = at(img, u, v);
      put(out, row[0], row[1], row[img.width], row[img.width + 1], fu, fv, cover);
    } else {
      put(out, texel(img, u, v), texel(img, u + 1, v), texel(img, u, v + 1),
          texel(img, u + 1, v + 1), fu, fv, cover);
    }
  }
  void inside4(Pixel* out, const Image& img, std::int64_t fu, std::int64_t fv, std::int64_t du,
               std::int64_t dv) const {
    for (int k = 0; k < 4; ++k, fu += du, fv += dv)
      inside(out[k], img, fu, fv);
  }
  void inside(Pixel& out, const Image& img, std::int64_t fu, std::int64_t fv) const {
    const Pixel* row = at(img, fu >> 16, fv >> 16);
    put(out, row[0], row[1], row[img.width], row[img.width + 1], fu, fv, 256);
  }

 private:
  static const Pixel* at(const Image& img, std::int64_t u, std::int64_t v) {
    return &img.pixels[std::size_t(v) * std::size_t(img.width) + std::size_t(u)];
  }
  // p + (q - p) * f / 256 in every lane, as lerp does it.
  static word::Word lerp(word::Word p, word::Word q, unsigned f) {
    return ((p * (256 - f) + q * f) >> 8) & word::low_lanes;
  }
  void put(Pixel& out, Pixel p00, Pixel p10, Pixel p01, Pixel p11, std::int64_t fu, std::int64_t fv,
           unsigned cover) const {
    if ((p00 | p10 | p01 | p11) == 0) return;
    const unsigned fx = unsigned(fu >> 8) & 0xFF, fy = unsigned(fv >> 8) & 0xFF;
    using word::widen;
    word::Word s = lerp(lerp(widen(p00), widen(p10), fx), lerp(widen(p01), widen(p11), fx), fy);
    if (cover < 256) s = word::scale(s, (cover * 255 + 128) >> 8);
    if (s == 0) return;
    if constexpr (K == TintKind::uniform) {
      s = word::scale(s, t.a);
    } else if constexpr (K == TintKind::channels) {
      s = widen(tint(word::narrow(s), t));
    }
    // An opaque sample (the middle of a ball) hides its target.
    if (M == Mode::over && word::alpha(s) == 255) {
      out = word::narrow(s);
      return;
    }
    const word::Word d = widen(out);
    out = word::narrow(M == Mode::over ? word::over(d, s) : word::add(d, s));
  }
};

#if defined(__SSE2__)

// The same in 16-bit lanes: the two rows' horizontal blends side by side, then the vertical one.
template <Mode M, TintKind K>
struct VectorPixel {
  __m128i factors;                 // the tint's four factors for each of two pixels
  __m128i rb_factors, ga_factors;  // and for each of four pixels' halves
  explicit VectorPixel(Tint t)
      : factors(_mm_setr_epi16(short(t.r), short(t.g), short(t.b), short(t.a), short(t.r),
                               short(t.g), short(t.b), short(t.a))),
        rb_factors(_mm_set1_epi32(int(t.r | (t.b << 16)))),
        ga_factors(_mm_set1_epi32(int(t.g | (t.a << 16)))) {}

  void operator()(Pixel& out, const Image& img, std::int64_t fu, std::int64_t fv,
                  unsigned cover) const {
    const std::int64_t u = fu >> 16, v = fv >> 16;
    // Texels in the order p00, p01, p10, p11 (x, y).
    __m128i quad;
    if (u >= 0 && v >= 0 && u + 1 < img.width && v + 1 < img.height) {
      quad = quad_at(img, u, v);
    } else {
      quad = _mm_setr_epi32(int(texel(img, u, v)), int(texel(img, u, v + 1)),
                            int(texel(img, u + 1, v)), int(texel(img, u + 1, v + 1)));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(quad, _mm_setzero_si128())) == 0xFFFF) return;
    __m128i s = sampled(quad, fu, fv);
    s = _mm_packs_epi32(s, s);
    if (cover < 256)
      s = lanes::div255(_mm_mullo_epi16(s, _mm_set1_epi16(short((cover * 255 + 128) >> 8))));
    const __m128i zero = _mm_setzero_si128();
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(out)), zero);
    out = Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(blend(d, s), zero)));
  }

  // The same for a sample whose four texels are inside the image, on a pixel wholly covered.
  void inside(Pixel& out, const Image& img, std::int64_t fu, std::int64_t fv) const {
    (*this)(out, img, fu, fv, 256);
  }

  // Four such pixels side by side, the samples stepping by (du, dv), worked out together: each
  // of the quads' four corners gathered into a register of its own (a pixel a 32-bit lane),
  // split into its red+blue and green+alpha halves (a channel a 16-bit lane, as pixel.hpp
  // splits a pixel), and blended, tinted and laid over the target four pixels at once. An
  // empty sample leaves its pixel as it was, as the blend of nothing.
  void inside4(Pixel* out, const Image& img, std::int64_t fu, std::int64_t fv, std::int64_t du,
               std::int64_t dv) const {
    __m128i upper[4], lower[4];  // (p00, p10) and (p01, p11) of each pixel, in the low 64 bits
    for (int k = 0; k < 4; ++k) {
      const Pixel* row = &img.pixels[std::size_t((fv + k * dv) >> 16) * std::size_t(img.width) +
                                     std::size_t((fu + k * du) >> 16)];
      upper[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
      lower[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + img.width));
    }
    const __m128 up01 = _mm_castsi128_ps(_mm_unpacklo_epi64(upper[0], upper[1]));
    const __m128 up23 = _mm_castsi128_ps(_mm_unpacklo_epi64(upper[2], upper[3]));
    const __m128 lo01 = _mm_castsi128_ps(_mm_unpacklo_epi64(lower[0], lower[1]));
    const __m128 lo23 = _mm_castsi128_ps(_mm_unpacklo_epi64(lower[2], lower[3]));
    const __m128i p00 = _mm_castps_si128(_mm_shuffle_ps(up01, up23, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i p10 = _mm_castps_si128(_mm_shuffle_ps(up01, up23, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i p01 = _mm_castps_si128(_mm_shuffle_ps(lo01, lo23, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i p11 = _mm_castps_si128(_mm_shuffle_ps(lo01, lo23, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i zero = _mm_setzero_si128();
    const __m128i any = _mm_or_si128(_mm_or_si128(p00, p10), _mm_or_si128(p01, p11));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) return;

    // Each pixel's weights (256 - f, f) in both 16-bit lanes of its 32-bit lane; only the low
    // 32 bits of the coordinates reach the fractions.
    const auto fractions = [](std::int64_t f, std::int64_t df) {
      const int f0 = int(std::uint32_t(f)), step = int(std::uint32_t(df));
      const __m128i at = _mm_add_epi32(
          _mm_set1_epi32(f0),
          _mm_setr_epi32(0, step, int(2u * unsigned(step)), int(3u * unsigned(step))));
      const __m128i x = _mm_and_si128(_mm_srli_epi32(at, 8), _mm_set1_epi32(0xFF));
      return _mm_or_si128(x, _mm_slli_epi32(x, 16));
    };
    const __m128i all256 = _mm_set1_epi16(256);
    const __m128i fx = fractions(fu, du), fy = fractions(fv, dv);
    const __m128i gx = _mm_sub_epi16(all256, fx), gy = _mm_sub_epi16(all256, fy);
    const __m128i mask = _mm_set1_epi32(0x00FF00FF);
    // lerp of p and q at (g, f) = (256 - f, f) in every 16-bit lane, as pixel.hpp's lerp.
    const auto lerp = [](__m128i p, __m128i q, __m128i g, __m128i f) {
      return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, g), _mm_mullo_epi16(q, f)), 8);
    };
    const auto half = [&](__m128i p, int shift) {
      return _mm_and_si128(_mm_srli_epi32(p, shift), mask);
    };
    __m128i rb = lerp(lerp(half(p00, 0), half(p10, 0), gx, fx),
                      lerp(half(p01, 0), half(p11, 0), gx, fx), gy, fy);
    __m128i ga = lerp(lerp(half(p00, 8), half(p10, 8), gx, fx),
                      lerp(half(p01, 8), half(p11, 8), gx, fx), gy, fy);
    if constexpr (K != TintKind::none) {
      rb = lanes::div255(_mm_mullo_epi16(rb, rb_factors));
      ga = lanes::div255(_mm_mullo_epi16(ga, ga_factors));
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i d_rb = _mm_and_si128(d, mask), d_ga = half(d, 8);
    const __m128i full = _mm_set1_epi16(255);
    if constexpr (M == Mode::over) {
      const __m128i alpha = _mm_srli_epi32(ga, 16);
      const __m128i keep = _mm_sub_epi16(full, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
      rb = _mm_add_epi16(rb, lanes::div255(_mm_mullo_epi16(d_rb, keep)));
      ga = _mm_add_epi16(ga, lanes::div255(_mm_mullo_epi16(d_ga, keep)));
    } else {
      rb = _mm_add_epi16(rb, d_rb);
      ga = _mm_add_epi16(ga, d_ga);
    }
    // Clamped to 255 as packing clamps it in the other forms.
    rb = _mm_min_epi16(rb, full);
    ga = _mm_min_epi16(ga, full);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(rb, _mm_slli_epi32(ga, 8)));
  }

 private:
  static __m128i quad_at(const Image& img, std::int64_t u, std::int64_t v) {
    const Pixel* row = &img.pixels[std::size_t(v) * std::size_t(img.width) + std::size_t(u)];
    return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + img.width)));
  }

  // The bilinear sample of the quad at the fractions of (fu, fv): its four channels in the
  // four 32-bit lanes.
  static __m128i sampled(__m128i quad, std::int64_t fu, std::int64_t fv) {
    const int fx = int(fu >> 8) & 0xFF, fy = int(fv >> 8) & 0xFF;
    const __m128i zero = _mm_setzero_si128();
    const __m128i left = _mm_unpacklo_epi8(quad, zero), right = _mm_unpackhi_epi8(quad, zero);
    // Each channel of a texel beside its right neighbour's, weighed by (256 - f, f) and summed
    // in one multiply-add: the upper row in the low half of each 32-bit lane, the lower row in
    // the high half, for the vertical blend's multiply-add.
    const __m128i wx = _mm_set1_epi32(int((unsigned(fx) << 16) | unsigned(256 - fx)));
    const __m128i wy = _mm_set1_epi32(int((unsigned(fy) << 16) | unsigned(256 - fy)));
    const __m128i upper = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(left, right), wx), 8);
    const __m128i lower = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(left, right), wx), 8);
    const __m128i both = _mm_or_si128(upper, _mm_slli_epi32(lower, 16));
    return _mm_srli_epi32(_mm_madd_epi16(both, wy), 8);
  }

  // Tinted samples (16-bit lanes, two pixels) blended onto two widened target pixels.
  __m128i blend(__m128i d, __m128i s) const {
    if constexpr (K != TintKind::none) s = lanes::div255(_mm_mullo_epi16(s, factors));
    if constexpr (M == Mode::over) {
      const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), lanes::alphas(s));
      return _mm_add_epi16(s, lanes::div255(_mm_mullo_epi16(d, keep)));
    } else {
      return _mm_add_epi16(s, d);
    }
  }
};

#endif

}  // namespace rt::raster::bilinear
