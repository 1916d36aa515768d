// Pixel images: sprite frames, glyphs and the framebuffer.
#pragma once

#include <cstdint>
#include <vector>

namespace rt {

// One pixel is four bytes in memory order R, G, B, A; read as a little-endian word that is
// 0xAABBGGRR. Sprite frames hold premultiplied alpha; the framebuffer is opaque (A = 255).
using Pixel = std::uint32_t;

inline constexpr Pixel pack_rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
  return (a << 24) | (b << 16) | (g << 8) | r;
}
inline constexpr unsigned red_of(Pixel p) {
  return p & 0xFF;
}
inline constexpr unsigned green_of(Pixel p) {
  return (p >> 8) & 0xFF;
}
inline constexpr unsigned blue_of(Pixel p) {
  return (p >> 16) & 0xFF;
}
inline constexpr unsigned alpha_of(Pixel p) {
  return p >> 24;
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row by row from the top-left corner

  Image() = default;
  Image(int w, int h, Pixel fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
  Pixel& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  Pixel at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace rt
