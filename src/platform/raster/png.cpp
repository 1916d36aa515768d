/*
 * Encodes an image as PNG bytes in memory: stb_image_write is compiled into this unit as static
 * functions, and its output reaches the result string through a callback.
 */
#include "platform/raster/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rt {

namespace {
void append(void* context, void* data, int size) {
  // Appends, so output delivered in several pieces still joins up in order.
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}
}  // namespace

std::string encode_png(const Image& image) {
  std::string out;
  if (image.empty()) return out;
  // Four channels per pixel, with rows packed at width * 4 bytes.
  stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(),
                         image.width * 4);
  return out;
}

}  // namespace rt
