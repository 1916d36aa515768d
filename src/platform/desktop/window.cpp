#include "platform/desktop/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace desktop {

namespace {

// 90% of the usable height of the screen (never wider than 90% of its width), for the field's
// aspect; the field's own size when the screen is unknown.
void starting_size(int field_w, int field_h, int& w, int& h) {
  w = field_w;
  h = field_h;
  SDL_Rect screen;
  if (SDL_GetDisplayUsableBounds(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0) return;
  const frontend::Viewport v =
      frontend::fit_field(screen.w * 9 / 10, screen.h * 9 / 10, field_w, field_h);
  w = v.w;
  h = v.h;
}

}  // namespace

bool start_video(std::string& error) {
  // A driver the player asked for by name is theirs to choose, even one that shows nothing.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    return false;
  }
  // Otherwise SDL would fall back on drivers that draw into memory (offscreen, and dummy with
  // or without evdev's keys) and run a game nobody sees. Wayland is only tried inside a Wayland
  // session, whose socket it needs.
  std::vector<std::string> drivers;
  drivers.reserve(std::size_t(std::max(0, SDL_GetNumVideoDrivers())));
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    drivers.push_back(SDL_GetVideoDriver(i));
  error.clear();
  for (const std::string& name : drivers) {
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !std::getenv("WAYLAND_DISPLAY")) continue;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error += (error.empty() ? "" : "; ") + std::string(SDL_GetError());
  }
  if (error.empty()) error = "no video driver";
  return false;
}

Window::~Window() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(const std::string& title, int field_w, int field_h, std::string& error) {
  field_w_ = field_w;
  field_h_ = field_h;
  int w = 0, h = 0;
  starting_size(field_w, field_h, w, h);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, std::max(field_w / 4, 1), std::max(field_h / 4, 1));
  // No vsync: the run loop keeps its own 60 steps a second, whatever the display's rate.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  if (!make_texture(field_w, field_h)) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool Window::make_texture(int w, int h) {
  if (texture_) SDL_DestroyTexture(texture_);
  // ABGR8888 is the word 0xAABBGGRR: in memory the bytes R, G, B, A of rt::Image.
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!texture_) return false;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  // The frame is opaque; its alpha byte must not let the black behind it through.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  field_w_ = w;
  field_h_ = h;
  return true;
}

void Window::show(const rt::Image& frame) {
  if (frame.empty()) return;
  if ((frame.width != field_w_ || frame.height != field_h_) &&
      !make_texture(frame.width, frame.height)) {
    return;
  }
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
  redraw();
}

void Window::redraw() {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const frontend::Viewport v = frontend::fit_field(out_w, out_h, field_w_, field_h_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{v.x, v.y, v.w, v.h};
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

rt::Touch Window::field_point(double window_x, double window_y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return frontend::window_to_field(
      window_x, window_y, frontend::fit_field(w, h, field_w_, field_h_), field_w_, field_h_);
}

rt::Touch Window::field_point_normalised(float nx, float ny) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return field_point(double(nx) * w, double(ny) * h);
}

}  // namespace desktop
