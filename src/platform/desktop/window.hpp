// The window: the field's frame scaled to fit, letterboxed with black bars, aspect kept, and the
// controls the game offers (the pause, the push of the next row) in the band beside it. It is shown
// through SDL's renderer on a graphics card, and copied into the window's own pixels (SDL's window
// surface, scaled on the processor) when the only OpenGL is a software driver.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/frontend/letterbox.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/overlay.hpp"
#include "platform/shown_frame.hpp"

namespace desktop {

// Start SDL's video on a driver that shows a window to someone. False, with the reason in error,
// when none can (no display).
bool start_video(std::string& error);

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Open a resizable window for a field of field_w x field_h, sized to fit the screen; through
  // the renderer when use_renderer, else through the window surface. False, with the reason in
  // error, when there is no window to be had.
  bool open(const std::string& title, int field_w, int field_h, bool use_renderer,
            std::string& error);
  bool uses_renderer() const { return renderer_ != nullptr; }

  // Take the step's frame (opaque, bytes R, G, B, A) and show it: only its changed rows are
  // copied, and nothing is presented when neither it nor the controls beside it changed.
  void show(const rt::Image& frame);
  // Show the last frame again (the window was uncovered or resized).
  void redraw();
  // The controls that show beside the field (from the next show or redraw on).
  void show_controls(const std::vector<rt::SideControl>& shown) { controls_ = shown; }
  // Whether a press at a position in window coordinates, or normalised to the window, falls on a
  // control that shows, and its key.
  bool control_at(double window_x, double window_y, rt::Key& key) const;
  bool control_at_normalised(float nx, float ny, rt::Key& key) const;

  // A position in window coordinates (mouse events), or normalised to the window (touch
  // events), on the field.
  rt::Touch field_point(double window_x, double window_y) const;
  rt::Touch field_point_normalised(float nx, float ny) const;

  Uint32 id() const { return SDL_GetWindowID(window_); }

 private:
  bool make_texture(int w, int h);
  bool open_renderer();
  // The surface path: the frame in the window's pixel format, and its copy into the window.
  void keep_frame(const rt::Image& frame, rt::RowSpan rows);
  // Whether the controls beside the field, or an urgent one's glow, differ from those presented
  // last; they are then the ones presented.
  bool controls_changed();
  void draw_surface();
  // Where the field and the control stand in the window's points, or in out_w x out_h pixels.
  frontend::Placement placement() const;
  frontend::Placement placement(int out_w, int out_h) const;
  // The controls drawn into the renderer's output or the window's surface.
  void draw_controls_rendered(const frontend::Placement& p);
  void draw_controls_on(SDL_Surface* out, const frontend::Placement& p);
  // A control's picture at side pixels, as it stands in this frame (an urgent one glows).
  const rt::Image& control_picture(std::size_t k, int side);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* frame_copy_ = nullptr;
  int field_w_ = 0, field_h_ = 0;
  std::vector<rt::SideControl> controls_;
  // Each control's picture as last made, what it was made for, and its texture.
  struct Picture {
    rt::SideControl made_for;
    double glow = -1;
    rt::Image image;
    SDL_Texture* texture = nullptr;
  };
  std::vector<Picture> pictures_;
  long long frames_ = 0;  // frames shown, the clock of an urgent control's pulse
  // What the window presented last: the frame, and the controls with each one's glow.
  rt::ShownFrame shown_;
  std::vector<rt::SideControl> presented_controls_;
  std::vector<double> presented_glows_;
};

}  // namespace desktop
