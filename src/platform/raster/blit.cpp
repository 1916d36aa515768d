#include "platform/raster/blit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/raster/bilinear.hpp"
#include "platform/raster/clip.hpp"
#include "platform/raster/rows.hpp"

namespace rt::raster {

namespace {

// The exact path: whole rows of texels onto whole rows of target pixels.
void blit_rows(Image& dst, const Image& src, int x, int y, Tint t, Mode mode) {
  const ClipRect r = clip_rect(dst, x, y, src.width, src.height);
  if (r.empty()) return;
  Pixel* to = &dst.at(r.x0, r.y0);
  const Pixel* from = &src.pixels[std::size_t(r.y0 - y) * std::size_t(src.width) + (r.x0 - x)];
  const int n = r.x1 - r.x0, rows = r.y1 - r.y0;
  if (mode == Mode::over && t.identity()) {
    over_rows(to, dst.width, from, src.width, n, rows);
  } else if (mode == Mode::over) {
    over_rows_tinted(to, dst.width, from, src.width, n, rows, t);
  } else {
    add_rows_tinted(to, dst.width, from, src.width, n, rows, t);
  }
}

// How much of a target pixel the image's quad covers, from the distance of the pixel's centre to
// the quad's four edges. Texels are sampled clamped to the image, and this softens the outline,
// so a magnified sprite keeps its full edge texels and a turned one gets smooth sides.
struct Footprint {
  double ku = 1, kv = 1;  // target pixels per texel across the u and v edges
  double w = 0, h = 0;    // the image in texels
  double most = 1;        // an image thinner than a pixel covers no more than its size
  std::int64_t u_in0 = 0, u_in1 = 0, v_in0 = 0, v_in1 = 0;  // fixed-point ranges fully inside

  // 0..256 for the pixel whose sample sits at (fu, fv).
  unsigned cover(std::int64_t fu, std::int64_t fv) const {
    if (fu >= u_in0 && fu <= u_in1 && fv >= v_in0 && fv <= v_in1) return 256;
    const double u = double(fu) / 65536 + 0.5, v = double(fv) / 65536 + 0.5;
    const double d = std::min({u * ku, (w - u) * ku, v * kv, (h - v) * kv});
    const double c = std::min(0.5 + d, most);
    return c <= 0 ? 0u : unsigned(c * 256 + 0.5);
  }
};

Footprint footprint(const Image& src, const Affine& map) {
  Footprint f;
  const double det = std::fabs(map.a * map.d - map.b * map.c);
  f.ku = det / std::hypot(map.b, map.d);
  f.kv = det / std::hypot(map.a, map.c);
  f.w = src.width;
  f.h = src.height;
  f.most = std::min(1.0, f.w * f.ku) * std::min(1.0, f.h * f.kv);
  // Fully inside: half a pixel from every edge, in sample coordinates (texel minus one half).
  const double mu = 0.5 / f.ku, mv = 0.5 / f.kv;
  f.u_in0 = std::llround((mu - 0.5) * 65536);
  f.u_in1 = std::llround((f.w - mu - 0.5) * 65536);
  f.v_in0 = std::llround((mv - 0.5) * 65536);
  f.v_in1 = std::llround((f.h - mv - 0.5) * 65536);
  if (f.most < 1) f.u_in1 = f.u_in0 - 1;
  return f;
}

// The pixels px of a row where lo < s0 + ds * px < hi may hold, widened by one on each side
// (each pixel is then weighed exactly); narrows [x0, x1).
void narrow(double s0, double ds, double lo, double hi, int* x0, int* x1) {
  if (std::fabs(ds) < 1e-12) {
    if (!(s0 > lo && s0 < hi)) *x1 = *x0;
    return;
  }
  double a = (lo - s0) / ds, b = (hi - s0) / ds;
  if (a > b) std::swap(a, b);
  *x0 = std::max(*x0, clamp_floor(a, *x0, *x1));
  *x1 = std::min(*x1, clamp_floor(b, *x0, *x1) + 2);
}

// a / b rounded down and up, b > 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t ceil_div(std::int64_t a, std::int64_t b) {
  return -floor_div(-a, b);
}

// Narrows the steps [*k0, *k1) to those k where lo <= f0 + k * df <= hi.
void steps_within(std::int64_t f0, std::int64_t df, std::int64_t lo, std::int64_t hi, int* k0,
                  int* k1) {
  if (df < 0) {
    f0 = -f0;
    df = -df;
    lo = -lo;
    hi = -hi;
    std::swap(lo, hi);
  }
  if (lo > hi || (df == 0 && (f0 < lo || f0 > hi))) {
    *k1 = *k0;
    return;
  }
  if (df == 0) return;
  const std::int64_t first = ceil_div(lo - f0, df), last = floor_div(hi - f0, df);
  if (first > *k0) *k0 = int(std::min<std::int64_t>(first, *k1));
  if (last + 1 < *k1) *k1 = int(std::max<std::int64_t>(last + 1, *k0));
}

// The largest fixed-point sample coordinate whose texel and the next one are both inside an
// image of this many texels.
std::int64_t inside_limit(int texels) {
  return (std::int64_t(texels - 1) << 16) - 1;
}

// Whether the outermost columns and rows of an image, this many on each side, are all empty.
bool empty_border(const Image& img, int columns, int rows) {
  if (2 * columns >= img.width || 2 * rows >= img.height) return false;
  const auto empty = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (img.at(x, y) != 0) return false;
    return true;
  };
  return empty(0, img.width, 0, rows) && empty(0, img.width, img.height - rows, img.height) &&
         empty(0, columns, rows, img.height - rows) &&
         empty(img.width - columns, img.width, rows, img.height - rows);
}

// Whether no pixel about the outline can take anything from the image. Such a pixel samples
// from less than half a pixel (mu texels) inside an edge outwards, so the texels it reads are
// the outermost ceil(mu) + 1 of that side; when all of those are empty, its sample is empty
// whatever its coverage. A ball with a clear margin is the usual case.
bool outline_is_empty(const Image& src, const Footprint& f) {
  if (f.most < 1) return false;
  const double mu = 0.5 / f.ku, mv = 0.5 / f.kv;
  if (!(mu < 64 && mv < 64)) return false;
  return empty_border(src, int(std::ceil(mu)) + 1, int(std::ceil(mv)) + 1);
}

template <bool Split, class Kernel>
void affine_rows(Image& dst, const Image& src, const Affine& inv, const Footprint& f,
                 const ClipRect& box, const Kernel& kernel) {
  const bool skip_outline = Split && outline_is_empty(src, f);
  const std::int64_t du = std::llround(inv.a * 65536), dv = std::llround(inv.c * 65536);
  // Beyond half a pixel outside an edge nothing is covered.
  const double mu = 0.5 / f.ku, mv = 0.5 / f.kv;
  for (int py = box.y0; py < box.y1; ++py) {
    // Sample coordinates (texel coordinates minus half a texel) of pixel centre (0.5, py + 0.5).
    const double yc = py + 0.5;
    const double u0 = inv.a * 0.5 + inv.b * yc + inv.tx - 0.5;
    const double v0 = inv.c * 0.5 + inv.d * yc + inv.ty - 0.5;
    int x0 = box.x0, x1 = box.x1;
    narrow(u0, inv.a, -0.5 - mu, f.w - 0.5 + mu, &x0, &x1);
    narrow(v0, inv.c, -0.5 - mv, f.h - 0.5 + mv, &x0, &x1);
    if (x0 >= x1) continue;
    std::int64_t fu = std::llround((u0 + inv.a * x0) * 65536);
    std::int64_t fv = std::llround((v0 + inv.c * x0) * 65536);
    Pixel* out = &dst.at(0, py);
    // The middle of the span samples four texels inside the image on wholly covered pixels, so
    // it needs neither the clamping nor the coverage of the pixels about the outline.
    int k0 = 0, k1 = Split ? x1 - x0 : 0;
    steps_within(fu, du, std::max<std::int64_t>(f.u_in0, 0),
                 std::min<std::int64_t>(f.u_in1, inside_limit(src.width)), &k0, &k1);
    steps_within(fv, dv, std::max<std::int64_t>(f.v_in0, 0),
                 std::min<std::int64_t>(f.v_in1, inside_limit(src.height)), &k0, &k1);
    const int in0 = x0 + k0, in1 = std::max(in0, x0 + k1);
    const auto outline = [&](int from, int to) {
      if (skip_outline) {
        fu += du * (to - from);
        fv += dv * (to - from);
        return;
      }
      for (int px = from; px < to; ++px, fu += du, fv += dv) {
        const unsigned cover = f.cover(fu, fv);
        if (cover != 0) kernel(out[px], src, fu, fv, cover);
      }
    };
    outline(x0, in0);
    int px = in0;
    for (; px + 4 <= in1; px += 4, fu += 4 * du, fv += 4 * dv)
      kernel.inside4(out + px, src, fu, fv, du, dv);
    for (; px < in1; ++px, fu += du, fv += dv)
      kernel.inside(out[px], src, fu, fv);
    outline(in1, x1);
  }
}

template <template <Mode, bilinear::TintKind> class Kernel, bool Split, Mode M>
void affine_mode(Image& dst, const Image& src, const Affine& inv, const Footprint& f,
                 const ClipRect& box, Tint t) {
  using bilinear::TintKind;
  switch (bilinear::kind_of(t)) {
    case TintKind::none:
      return affine_rows<Split>(dst, src, inv, f, box, Kernel<M, TintKind::none>(t));
    case TintKind::uniform:
      return affine_rows<Split>(dst, src, inv, f, box, Kernel<M, TintKind::uniform>(t));
    case TintKind::channels:
      return affine_rows<Split>(dst, src, inv, f, box, Kernel<M, TintKind::channels>(t));
  }
}

template <template <Mode, bilinear::TintKind> class Kernel, bool Split = true>
void affine(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode) {
  if (src.empty() || dst.empty() || t.a == 0) return;
  const double det = map.a * map.d - map.b * map.c;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return;

  // Target pixels back to texels. An image shrunk below 1/4096 of its size is not drawn: it
  // would cover no pixel, and its steps would overflow the fixed-point coordinates.
  Affine inv;
  inv.a = map.d / det;
  inv.b = -map.b / det;
  inv.c = -map.c / det;
  inv.d = map.a / det;
  inv.tx = -(inv.a * map.tx + inv.b * map.ty);
  inv.ty = -(inv.c * map.tx + inv.d * map.ty);
  const double limit = 4096;
  if (!(std::fabs(inv.a) < limit && std::fabs(inv.b) < limit && std::fabs(inv.c) < limit &&
        std::fabs(inv.d) < limit && std::fabs(inv.tx) < 1e9 && std::fabs(inv.ty) < 1e9)) {
    return;
  }

  // The pixels the image's quad touches, one more on each side for the soft outline.
  const double us[4] = {0, double(src.width), 0, double(src.width)};
  const double vs[4] = {0, 0, double(src.height), double(src.height)};
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (int k = 0; k < 4; ++k) {
    const double x = map.a * us[k] + map.b * vs[k] + map.tx;
    const double y = map.c * us[k] + map.d * vs[k] + map.ty;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  const ClipRect box = clip_bounds(dst, xmin - 1, ymin - 1, xmax + 1, ymax + 1);
  if (box.empty()) return;

  const Footprint f = footprint(src, map);
  if (mode == Mode::over) {
    affine_mode<Kernel, Split, Mode::over>(dst, src, inv, f, box, t);
  } else {
    affine_mode<Kernel, Split, Mode::add>(dst, src, inv, f, box, t);
  }
}

}  // namespace

void blit(Image& dst, const Image& src, int x, int y, Tint t, Mode mode) {
  if (src.empty() || dst.empty() || t.a == 0) return;
  blit_rows(dst, src, x, y, t, mode);
}

void blit_affine(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode) {
#if defined(__SSE2__)
  affine<bilinear::VectorPixel>(dst, src, map, t, mode);
#else
  affine<bilinear::WordPixel>(dst, src, map, t, mode);
#endif
}

namespace words {
void blit_affine(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode) {
  affine<bilinear::WordPixel>(dst, src, map, t, mode);
}
}  // namespace words

namespace plain {
void blit_affine(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode) {
  affine<bilinear::PlainPixel>(dst, src, map, t, mode);
}
void blit_affine_per_pixel(Image& dst, const Image& src, const Affine& map, Tint t, Mode mode) {
  affine<bilinear::PlainPixel, false>(dst, src, map, t, mode);
}
}  // namespace plain

void place(Image& dst, const Image& src, double x, double y, double ox, double oy, double xscale,
           double yscale, double angle, Tint t, Mode mode) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(ox) || !std::isfinite(oy) ||
      !std::isfinite(xscale) || !std::isfinite(yscale) || !std::isfinite(angle)) {
    return;
  }
  double turn = std::fmod(angle, 360.0);
  if (turn < 0) turn += 360;
  if (turn > 360 - 1e-9) turn = 0;
  if (turn < 1e-9 && xscale == 1 && yscale == 1) {
    const auto whole = [](double v) { return int(std::clamp(std::floor(v + 0.5), -1e9, 1e9)); };
    blit(dst, src, whole(x - ox), whole(y - oy), t, mode);
    return;
  }
  // Quarter turns are exact, so a sprite turned by 90 degrees lands on whole texels.
  double cs = std::cos(turn * 3.14159265358979323846 / 180);
  double sn = std::sin(turn * 3.14159265358979323846 / 180);
  if (turn < 1e-9 || turn == 90 || turn == 180 || turn == 270) {
    cs = turn == 0 ? 1 : turn == 180 ? -1 : 0;
    sn = turn == 90 ? 1 : turn == 270 ? -1 : 0;
  }
  // Screen y runs down, so counter-clockwise on screen sends the image's x axis up.
  Affine m;
  m.a = cs * xscale;
  m.b = sn * yscale;
  m.c = -sn * xscale;
  m.d = cs * yscale;
  m.tx = x - (m.a * ox + m.b * oy);
  m.ty = y - (m.c * ox + m.d * oy);
  blit_affine(dst, src, m, t, mode);
}

}  // namespace rt::raster
