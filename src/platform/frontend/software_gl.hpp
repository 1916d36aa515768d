// Whether an OpenGL renderer string (GL_RENDERER) names a driver that draws on the processor.
// Such a driver costs tens of megabytes and more time than copying the frame into the window
// ourselves, so the window only uses OpenGL when it is a real graphics card. Plain text
// matching without SDL, for the tests.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace frontend {

inline bool is_software_gl(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  // Mesa's llvmpipe, softpipe and old swrast ("Software Rasterizer"), its OpenSWR, and the
  // fallbacks of other systems ("GDI Generic", "Apple Software Renderer").
  static constexpr std::string_view names[] = {"llvmpipe",    "softpipe", "software", "swrast",
                                               "gdi generic", "swr ",     "swr (",    "lavapipe"};
  for (std::string_view name : names) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return lower == "swr";
}

}  // namespace frontend
