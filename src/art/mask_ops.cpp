#include "art/mask_ops.hpp"

#include <cmath>

namespace art {

namespace {

// One box pass along each row, in place, with a running sum; what lies beyond the edge counts as
// empty. Four rows or channels run side by side so that their sums do not wait on each other.
void box_rows(float* data, int w, int h, int channels, int radius, std::vector<float>& line) {
  const float inv = 1.0f / float(2 * radius + 1);
  const std::size_t n = std::size_t(w) * std::size_t(channels);
  // Lanes: (row, channel) pairs, four at a time.
  const int lanes = h * channels;
  line.resize(std::size_t(w) * 4);
  for (int first = 0; first < lanes; first += 4) {
    const int count = std::min(4, lanes - first);
    float* base[4];
    for (int k = 0; k < 4; ++k) {
      const int lane = first + std::min(k, count - 1);
      base[k] = data + std::size_t(lane / channels) * n + std::size_t(lane % channels);
    }
    const std::size_t step = std::size_t(channels);
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 4; ++k)
        line[std::size_t(x) * 4 + std::size_t(k)] = base[k][std::size_t(x) * step];
    float sum[4] = {0, 0, 0, 0};
    for (int x = 0; x <= radius && x < w; ++x)
      for (int k = 0; k < 4; ++k)
        sum[k] += line[std::size_t(x) * 4 + std::size_t(k)];
    for (int x = 0; x < w; ++x) {
      for (int k = 0; k < count; ++k)
        base[k][std::size_t(x) * step] = sum[k] * inv;
      const int add = x + radius + 1, drop = x - radius;
      if (add < w)
        for (int k = 0; k < 4; ++k)
          sum[k] += line[std::size_t(add) * 4 + std::size_t(k)];
      if (drop >= 0)
        for (int k = 0; k < 4; ++k)
          sum[k] -= line[std::size_t(drop) * 4 + std::size_t(k)];
    }
  }
}

// The same down each column, a whole row of running sums at a time so that memory is read in
// order.
void box_columns(float* data, int w, int h, int channels, int radius, std::vector<float>& copy,
                 std::vector<float>& sums) {
  const float inv = 1.0f / float(2 * radius + 1);
  const std::size_t n = std::size_t(w) * std::size_t(channels);
  copy.assign(data, data + n * std::size_t(h));
  sums.assign(n, 0.0f);
  for (int y = 0; y <= radius && y < h; ++y) {
    const float* row = &copy[std::size_t(y) * n];
    for (std::size_t i = 0; i < n; ++i)
      sums[i] += row[i];
  }
  for (int y = 0; y < h; ++y) {
    float* out = data + std::size_t(y) * n;
    for (std::size_t i = 0; i < n; ++i)
      out[i] = sums[i] * inv;
    const int add = y + radius + 1, drop = y - radius;
    if (add < h) {
      const float* row = &copy[std::size_t(add) * n];
      for (std::size_t i = 0; i < n; ++i)
        sums[i] += row[i];
    }
    if (drop >= 0) {
      const float* row = &copy[std::size_t(drop) * n];
      for (std::size_t i = 0; i < n; ++i)
        sums[i] -= row[i];
    }
  }
}

// Small blurs (shadows, bevels) convolve with a short Gaussian directly: whole rows at a time,
// one kernel tap after another, which vectorises.
void gaussian(float* data, int w, int h, int channels, float sigma) {
  const int radius = std::max(1, int(std::ceil(sigma * 2.5f)));
  std::vector<float> kernel(std::size_t(2 * radius + 1));
  float total = 0;
  for (std::size_t i = 0; i < kernel.size(); ++i) {
    const int k = int(i) - radius;
    total += kernel[i] = std::exp(-float(k * k) / (2 * sigma * sigma));
  }
  for (float& k : kernel)
    k /= total;
  const std::size_t n = std::size_t(w) * std::size_t(channels);
  const std::size_t pad = std::size_t(radius) * std::size_t(channels);
  std::vector<float> line(n + 2 * pad);
  for (int y = 0; y < h; ++y) {
    float* row = data + std::size_t(y) * n;
    std::copy(row, row + n, line.begin() + std::ptrdiff_t(pad));
    std::fill(row, row + n, 0.0f);
    for (int k = 0; k <= 2 * radius; ++k) {
      const float wk = kernel[std::size_t(k)];
      const float* from = line.data() + std::size_t(k) * std::size_t(channels);
      for (std::size_t i = 0; i < n; ++i)
        row[i] += wk * from[i];
    }
  }
  std::vector<float> copy(data, data + n * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    float* row = data + std::size_t(y) * n;
    std::fill(row, row + n, 0.0f);
    for (std::size_t i = 0; i < kernel.size(); ++i) {
      const int sy = y + int(i) - radius;
      if (sy < 0 || sy >= h) continue;
      const float wk = kernel[i];
      const float* from = &copy[std::size_t(sy) * n];
      for (std::size_t i = 0; i < n; ++i)
        row[i] += wk * from[i];
    }
  }
}

void blur_channels(float* data, int w, int h, int channels, float sigma) {
  if (sigma <= 0.3f || w <= 0 || h <= 0) return;
  if (sigma <= 2.0f) return gaussian(data, w, h, channels, sigma);
  // Three boxes of width b have the variance of a Gaussian when (b^2 - 1) / 4 = sigma^2.
  const int radius = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  std::vector<float> a, b;
  for (int pass = 0; pass < 3; ++pass)
    box_rows(data, w, h, channels, radius, a);
  for (int pass = 0; pass < 3; ++pass)
    box_columns(data, w, h, channels, radius, a, b);
}

}  // namespace

Mask blurred(const Mask& mask, float sigma) {
  Mask out = mask;
  blur_channels(out.a.data(), out.width, out.height, 1, sigma);
  return out;
}

Layer blurred(const Layer& layer, float sigma) {
  Layer out = layer;
  blur_channels(&out.px.data()->r, out.width, out.height, 4, sigma);
  return out;
}

namespace {

// Wide outlines: the distance to the shape by nearest-seed propagation (two raster sweeps, each
// pixel offering its nearest seed to its neighbours), at a cost that does not grow with the
// radius. A seed is a pixel with coverage; its own edge lies 0.5 - coverage from its centre.
Mask grown_by_distance(const Mask& mask, float radius) {
  const int w = mask.width, h = mask.height;
  const std::size_t n = mask.a.size();
  constexpr int none = -1;
  std::vector<int> seed(n, none);
  std::vector<float> d2(n, 1e18f);
  for (std::size_t i = 0; i < n; ++i)
    if (mask.a[i] > 0) {
      seed[i] = int(i);
      d2[i] = 0;
    }
  auto offer = [&](int x, int y, int nx, int ny) {
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    const int s = seed[std::size_t(ny) * std::size_t(w) + std::size_t(nx)];
    if (s == none) return;
    const int sx = s % w, sy = s / w;  // the seed's own pixel
    const float dx = float(sx - x), dy = float(sy - y);
    const float d = dx * dx + dy * dy;
    const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
    if (d < d2[i]) {
      d2[i] = d;
      seed[i] = s;
    }
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      offer(x, y, x - 1, y);
      offer(x, y, x - 1, y - 1);
      offer(x, y, x, y - 1);
      offer(x, y, x + 1, y - 1);
    }
    for (int x = w - 1; x >= 0; --x)
      offer(x, y, x + 1, y);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      offer(x, y, x + 1, y);
      offer(x, y, x + 1, y + 1);
      offer(x, y, x, y + 1);
      offer(x, y, x - 1, y + 1);
    }
    for (int x = 0; x < w; ++x)
      offer(x, y, x - 1, y);
  }
  Mask out(w, h);
  for (std::size_t i = 0; i < n; ++i) {
    if (seed[i] == none) continue;
    const float d = std::sqrt(d2[i]) + 0.5f - mask.a[std::size_t(seed[i])];
    out.a[i] = std::max(mask.a[i], coverage(d - radius));
  }
  return out;
}

}  // namespace

Mask grown(const Mask& mask, float radius) {
  if (radius > 6) return grown_by_distance(mask, radius);
  // The largest coverage under a round pen centred on each pixel; each pen offset carries the
  // pen's own soft rim. One offset at a time over whole rows, so that the loops vectorise; the
  // mask is read through an empty border so that no offset needs a test.
  const int r = int(std::ceil(radius + 0.5f));
  const int w = mask.width, pw = mask.width + 2 * r;
  const Mask src = padded(mask, r);
  Mask out(mask.width, mask.height);
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const float k = coverage(std::sqrt(float(dx * dx + dy * dy)) - radius);
      if (k <= 0) continue;
      for (int y = 0; y < mask.height; ++y) {
        const float* from = &src.a[std::size_t(y + r + dy) * std::size_t(pw) + std::size_t(r + dx)];
        float* to = &out.a[std::size_t(y) * std::size_t(w)];
        for (int x = 0; x < w; ++x)
          to[x] = std::max(to[x], from[x] * k);
      }
    }
  return out;
}

Mask shifted(const Mask& mask, int dx, int dy) {
  Mask out(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      out.at(x, y) = mask.get(x - dx, y - dy);
  return out;
}

Mask padded(const Mask& mask, int margin) {
  Mask out(mask.width + 2 * margin, mask.height + 2 * margin);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      out.at(x + margin, y + margin) = mask.at(x, y);
  return out;
}

Mask multiplied(const Mask& a, const Mask& b) {
  Mask out = a;
  for (std::size_t i = 0; i < out.a.size(); ++i)
    out.a[i] *= b.a[i];
  return out;
}

Mask minus(const Mask& a, const Mask& b) {
  Mask out = a;
  for (std::size_t i = 0; i < out.a.size(); ++i)
    out.a[i] *= 1 - b.a[i];
  return out;
}

Mask unioned(const Mask& a, const Mask& b) {
  Mask out = a;
  for (std::size_t i = 0; i < out.a.size(); ++i)
    out.a[i] = std::max(a.a[i], b.a[i]);
  return out;
}

Mask bevel(const Mask& shape, float softness, Vec light) {
  // The slope of the blurred coverage, read through an empty border so that no pixel needs a
  // test; scaled so that a one-pixel ramp gives about 1.
  const Mask height = padded(blurred(shape, softness), 1);
  const float len = length(light);
  const Vec l = len > 0 ? light * (1 / len) : Vec{0, -1};
  const float gain = (1.2f * softness + 0.6f) * 0.5f;
  const float kx = -l.x * gain, ky = -l.y * gain;
  const int pw = height.width;
  Mask out(shape.width, shape.height);
  for (int y = 0; y < shape.height; ++y) {
    const float* row = &height.a[std::size_t(y + 1) * std::size_t(pw) + 1];
    const float* up = row - pw;
    const float* down = row + pw;
    const float* in = &shape.a[std::size_t(y) * std::size_t(shape.width)];
    float* o = &out.a[std::size_t(y) * std::size_t(shape.width)];
    for (int x = 0; x < shape.width; ++x) {
      // Uphill points into the shape; an edge lit from l faces away from uphill.
      const float facing = (row[x + 1] - row[x - 1]) * kx + (down[x] - up[x]) * ky;
      o[x] = std::min(1.0f, std::max(-1.0f, facing)) * in[x];
    }
  }
  return out;
}

void apply_bevel(Layer& layer, const Mask& bevel_mask, Rgb light, Rgb dark, float strength) {
  for (int y = 0; y < layer.height; ++y)
    for (int x = 0; x < layer.width; ++x) {
      const float v = bevel_mask.get(x, y) * strength;
      if (v == 0) continue;
      Rgba& d = layer.at(x, y);
      const Rgb tint = v > 0 ? light : dark;
      const float k = std::min(1.0f, std::fabs(v));
      // Mix the pixel's colour towards the tint, keeping its coverage.
      d.r += (tint.r * d.a - d.r) * k;
      d.g += (tint.g * d.a - d.g) * k;
      d.b += (tint.b * d.a - d.b) * k;
    }
}

}  // namespace art
