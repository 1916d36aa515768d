// PNG files of a framebuffer.
#pragma once

#include <string>

#include "platform/image.hpp"

namespace rt {

// Encode an opaque image as PNG bytes.
std::string encode_png(const Image& image);

}  // namespace rt
