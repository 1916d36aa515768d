// The page's canvas: the field scaled to fit the window with its aspect kept and centred, black
// bars on the two free sides, the controls the game offers (the pause, the push of the next row)
// in the band beside it.
// Its backing store has the field's own pixels (480 x 854), placed on the device's pixel grid and
// scaled by the page's style, so a frame is shown by one copy of its changed rows and the
// browser's compositor does the one smooth scaling to the screen; a frame the same as the one
// shown is not put in at all, and the page is not composited again for it.
#pragma once

#include "platform/frontend/letterbox.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/overlay.hpp"
#include "platform/shown_frame.hpp"

namespace web {

class Canvas {
 public:
  // Fit the canvas to the window as it is now; true when it moved or changed size (when the field's
  // size changed its backing store is blank until the next show).
  bool fit(int field_w, int field_h);
  // Put the frame's changed rows in the canvas; false when it was the frame already shown.
  bool show(const rt::Image& frame);
  // A point of the page (CSS pixels from the window's top-left) on the field, clamped into it.
  rt::Touch to_field(double page_x, double page_y) const;
  // The controls beside the field: those that show, and whether a point of the page is on one,
  // and its key.
  void show_controls(const std::vector<rt::SideControl>& shown);
  bool control_at(double page_x, double page_y, rt::Key& key) const;

 private:
  double ratio_ = 0;  // device pixels per CSS pixel
  double area_w_ = 0, area_h_ = 0;
  int field_w_ = 0, field_h_ = 0;
  frontend::Viewport placed_;  // in device pixels
  frontend::Placement controls_at_;
  std::vector<rt::SideControl> controls_;
  rt::ShownFrame shown_;  // what the canvas holds
  void place_controls();
};

}  // namespace web
