// The page's canvas: the field scaled to fit the window with its aspect kept and centred, black
// bars on the two free sides. Its backing store has the screen's own pixels (the device pixel
// ratio), so the one smooth scaling from the field's 480 x 854 is all the softening there is.
#pragma once

#include "platform/frontend/letterbox.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"

namespace web {

class Canvas {
 public:
  // Fit the canvas to the window as it is now; true when it moved or changed size (its
  // backing store is then blank until the next show).
  bool fit(int field_w, int field_h);
  void show(const rt::Image& frame);
  // A point of the page (CSS pixels from the window's top-left) on the field, clamped into it.
  rt::Touch to_field(double page_x, double page_y) const;

 private:
  double ratio_ = 0;  // device pixels per CSS pixel
  double area_w_ = 0, area_h_ = 0;
  int field_w_ = 0, field_h_ = 0;
  frontend::Viewport placed_;  // in device pixels
};

}  // namespace web
