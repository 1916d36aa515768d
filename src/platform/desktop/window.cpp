#include "platform/desktop/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/frontend/pause_control.hpp"

namespace desktop {

namespace {

// 90% of the usable height of the screen (never wider than 90% of its width), for the field's
// aspect; the field's own size when the screen is unknown. In whole multiples of the field when
// the processor scales it (the field's own size on most screens), so that showing a frame is a
// copy rather than a blend of four pixels each. The window is taller than the field by the band
// of the pause control.
void starting_size(int field_w, int field_h, bool whole, int& w, int& h) {
  const int band = int(frontend::control_css + 2 * frontend::control_gap_css);
  w = field_w;
  h = field_h + band;
  SDL_Rect screen;
  if (SDL_GetDisplayUsableBounds(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0) return;
  const int area_w = screen.w * 9 / 10, area_h = std::max(screen.h * 9 / 10 - band, 1);
  const frontend::Viewport v = whole ? frontend::fit_field_whole(area_w, area_h, field_w, field_h)
                                     : frontend::fit_field(area_w, area_h, field_w, field_h);
  w = v.w;
  h = v.h + band;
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
  for (Picture& p : pictures_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
  }
  if (frame_copy_) SDL_FreeSurface(frame_copy_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(const std::string& title, int field_w, int field_h, bool use_renderer,
                  std::string& error) {
  field_w_ = field_w;
  field_h_ = field_h;
  int w = 0, h = 0;
  starting_size(field_w, field_h, !use_renderer, w, h);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, std::max(field_w / 4, 1), std::max(field_h / 4, 1));
  if (use_renderer && open_renderer()) {
    if (make_texture(field_w, field_h)) return true;
    error = SDL_GetError();
    return false;
  }
  // The window's own pixels, and nothing of OpenGL behind them: SDL would otherwise keep them
  // in a texture of a renderer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window_)) return true;
  error = SDL_GetError();
  // A video driver without pixels of the window to hand out: OpenGL after all.
  if (!use_renderer && open_renderer()) {
    if (make_texture(field_w, field_h)) return true;
    error = SDL_GetError();
  }
  return false;
}

bool Window::open_renderer() {
  // No vsync: the run loop keeps its own 60 steps a second, whatever the display's rate.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  return renderer_ != nullptr;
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
  ++frames_;
  const rt::RowSpan rows = shown_.take(frame);
  // An unchanged frame under the same controls is not presented: the window holds it already.
  if (rows.empty() && !controls_changed()) return;
  if (!renderer_) {
    keep_frame(frame, rows);
    draw_surface();
    return;
  }
  if ((frame.width != field_w_ || frame.height != field_h_) &&
      !make_texture(frame.width, frame.height)) {
    shown_.forget();
    return;
  }
  if (!rows.empty()) {
    const SDL_Rect changed{0, rows.first, frame.width, rows.end - rows.first};
    SDL_UpdateTexture(texture_, &changed,
                      frame.pixels.data() + std::size_t(rows.first) * frame.width, frame.width * 4);
  }
  redraw();
}

bool Window::controls_changed() {
  std::vector<double> glows;
  glows.reserve(controls_.size());
  for (const rt::SideControl& c : controls_)
    glows.push_back(c.urgent ? frontend::control_glow(frames_) : 0);
  if (controls_ == presented_controls_ && glows == presented_glows_) return false;
  presented_controls_ = controls_;
  presented_glows_ = std::move(glows);
  return true;
}

void Window::redraw() {
  if (!renderer_) {
    draw_surface();
    return;
  }
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const frontend::Placement p = placement(out_w, out_h);
  const frontend::Viewport& v = p.field;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{v.x, v.y, v.w, v.h};
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  draw_controls_rendered(p);
  SDL_RenderPresent(renderer_);
}

void Window::keep_frame(const rt::Image& frame, rt::RowSpan rows) {
  // The window's surface is made again when the window changes size; its format stays.
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out) return;
  const Uint32 format = out->format->format;
  if (!frame_copy_ || frame_copy_->w != frame.width || frame_copy_->h != frame.height ||
      frame_copy_->format->format != format) {
    if (frame_copy_) SDL_FreeSurface(frame_copy_);
    frame_copy_ = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height,
                                                 SDL_BITSPERPIXEL(format), format);
    if (!frame_copy_) {
      shown_.forget();
      return;
    }
    // Copied as it is: its alpha byte must not let the black behind it through.
    SDL_SetSurfaceBlendMode(frame_copy_, SDL_BLENDMODE_NONE);
    rows = {0, frame.height};
  }
  field_w_ = frame.width;
  field_h_ = frame.height;
  if (rows.empty()) return;
  // Only the rows that changed are converted; the copy holds the others from before.
  SDL_ConvertPixels(frame.width, rows.end - rows.first, SDL_PIXELFORMAT_ABGR8888,
                    frame.pixels.data() + std::size_t(rows.first) * frame.width, frame.width * 4,
                    format,
                    static_cast<Uint8*>(frame_copy_->pixels) + rows.first * frame_copy_->pitch,
                    frame_copy_->pitch);
}

void Window::draw_surface() {
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out || !frame_copy_) return;
  const frontend::Placement p = placement(out->w, out->h);
  const frontend::Viewport& v = p.field;
  const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
  const SDL_Rect bars[] = {{0, 0, out->w, v.y},
                           {0, v.y + v.h, out->w, out->h - v.y - v.h},
                           {0, v.y, v.x, v.h},
                           {v.x + v.w, v.y, out->w - v.x - v.w, v.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
  }
  SDL_Rect target{v.x, v.y, v.w, v.h};
  const bool whole = v.w % frame_copy_->w == 0 && v.h % frame_copy_->h == 0 &&
                     v.w / frame_copy_->w == v.h / frame_copy_->h;
  if (v.w == frame_copy_->w && v.h == frame_copy_->h) {
    SDL_BlitSurface(frame_copy_, nullptr, out, &target);
  } else if (whole || out->format->BytesPerPixel != 4) {
    // Each pixel repeated: a whole multiple needs nothing blended (and SDL blends only
    // pixels of four bytes).
    SDL_BlitScaled(frame_copy_, nullptr, out, &target);
  } else {
    SDL_SoftStretchLinear(frame_copy_, nullptr, out, &target);
  }
  draw_controls_on(out, p);
  SDL_UpdateWindowSurface(window_);
}

frontend::Placement Window::placement(int out_w, int out_h) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A screen of high density gives the window more pixels than points.
  const double ratio = w > 0 ? double(out_w) / w : 1;
  return frontend::place_field(out_w, out_h, field_w_, field_h_, ratio);
}

frontend::Placement Window::placement() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return frontend::place_field(w, h, field_w_, field_h_, 1);
}

const rt::Image& Window::control_picture(std::size_t k, int side) {
  if (pictures_.size() < controls_.size()) pictures_.resize(controls_.size());
  Picture& p = pictures_[k];
  const rt::SideControl& c = controls_[k];
  const double glow = c.urgent ? frontend::control_glow(frames_) : 0;
  if (p.image.width != side || !(p.made_for == c) || p.glow != glow) {
    p.image = frontend::control_image(c.key, side, glow);
    p.made_for = c;
    p.glow = glow;
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
  }
  return p.image;
}

void Window::draw_controls_rendered(const frontend::Placement& p) {
  for (std::size_t k = 0; k < controls_.size(); ++k) {
    const frontend::Viewport at = p.control_at(int(k));
    const rt::Image& picture = control_picture(k, at.w);
    SDL_Texture*& texture = pictures_[k].texture;
    if (!texture) {
      texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                  picture.width, picture.height);
      if (texture) SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    }
    const SDL_Rect target{at.x, at.y, at.w, at.h};
    if (texture) SDL_RenderCopy(renderer_, texture, nullptr, &target);
  }
}

void Window::draw_controls_on(SDL_Surface* out, const frontend::Placement& p) {
  for (std::size_t k = 0; k < controls_.size(); ++k) {
    const frontend::Viewport at = p.control_at(int(k));
    const rt::Image& picture = control_picture(k, at.w);
    // SDL only reads the pixels of a surface it blits from.
    SDL_Surface* control = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<rt::Pixel*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!control) continue;
    SDL_SetSurfaceBlendMode(control, SDL_BLENDMODE_NONE);
    SDL_Rect target{at.x, at.y, picture.width, picture.height};
    SDL_BlitSurface(control, nullptr, out, &target);
    SDL_FreeSurface(control);
  }
}

bool Window::control_at(double window_x, double window_y, rt::Key& key) const {
  const frontend::Placement p = placement();
  for (std::size_t k = 0; k < controls_.size(); ++k) {
    if (frontend::inside(p.control_at(int(k)), window_x, window_y)) {
      key = controls_[k].key;
      return true;
    }
  }
  return false;
}

bool Window::control_at_normalised(float nx, float ny, rt::Key& key) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return control_at(double(nx) * w, double(ny) * h, key);
}

rt::Touch Window::field_point(double window_x, double window_y) const {
  return frontend::window_to_field(window_x, window_y, placement().field, field_w_, field_h_);
}

rt::Touch Window::field_point_normalised(float nx, float ny) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return field_point(double(nx) * w, double(ny) * h);
}

}  // namespace desktop
