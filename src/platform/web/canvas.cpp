#include "platform/web/canvas.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

// Place the canvas (device pixels, turned into CSS pixels here); its backing store keeps the
// field's own size (fw x fh), and the page's style scales it on the screen.
EM_JS(void, web_canvas_place, (int x, int y, int w, int h, double ratio, int fw, int fh), {
  var el = document.getElementById("field");
  el.style.left = (x / ratio) + "px";
  el.style.top = (y / ratio) + "px";
  el.style.width = (w / ratio) + "px";
  el.style.height = (h / ratio) + "px";
  if (el.width != fw) el.width = fw;
  if (el.height != fh) el.height = fh;
});

// The frame is put into the canvas as it is: one copy of the field's pixels, no drawing. The
// compositor scales it to the screen, off the page's main thread. The image over the program's
// memory is made again only when the memory or the frame moved.
EM_JS(void, web_canvas_show, (const void* pixels, int w, int h), {
  var c = Module.webCanvas;
  if (!c) {
    var el = document.getElementById("field");
    c = Module.webCanvas = {el : el, ctx : el.getContext("2d", {alpha : false}), image : null};
  }
  if (c.el.width != w || c.el.height != h) {
    c.el.width = w;
    c.el.height = h;
  }
  var image = c.image;
  var moved = !image || image.data.buffer != HEAPU8.buffer || image.data.byteOffset != pixels;
  if (moved || image.width != w || image.height != h) {
    image = c.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
  }
  c.ctx.putImageData(image, 0, 0);
});

// The pause control is a button of the page over the band beside the field, in CSS pixels; the
// touches on it are told apart by where they fall (Canvas::on_pause_control), not by the element.
EM_JS(void, web_pause_control, (int shown, int x, int y, int side, double ratio), {
  var el = document.getElementById("pause");
  if (!el) return;
  el.hidden = !shown;
  el.style.left = (x / ratio) + "px";
  el.style.top = (y / ratio) + "px";
  el.style.width = el.style.height = (side / ratio) + "px";
});

}  // namespace

namespace web {

bool Canvas::fit(int field_w, int field_h) {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#stage", &w, &h);
  const double ratio = emscripten_get_device_pixel_ratio();
  if (w == area_w_ && h == area_h_ && ratio == ratio_ && field_w == field_w_ &&
      field_h == field_h_) {
    return false;
  }
  area_w_ = w;
  area_h_ = h;
  ratio_ = ratio > 0 ? ratio : 1;
  field_w_ = field_w;
  field_h_ = field_h;
  const frontend::Placement p =
      frontend::place_field(int(w * ratio_), int(h * ratio_), field_w, field_h, ratio_);
  placed_ = p.field;
  control_ = p.control;
  web_canvas_place(placed_.x, placed_.y, placed_.w, placed_.h, ratio_, field_w, field_h);
  place_control();
  return true;
}

void Canvas::show_pause_control(bool shown) {
  if (shown == control_shown_) return;
  control_shown_ = shown;
  place_control();
}

void Canvas::place_control() {
  web_pause_control(control_shown_ ? 1 : 0, control_.x, control_.y, control_.w, ratio_);
}

bool Canvas::on_pause_control(double page_x, double page_y) const {
  return control_shown_ && frontend::inside(control_, page_x * ratio_, page_y * ratio_);
}

void Canvas::show(const rt::Image& frame) {
  web_canvas_show(frame.pixels.data(), frame.width, frame.height);
}

rt::Touch Canvas::to_field(double page_x, double page_y) const {
  return frontend::window_to_field(page_x * ratio_, page_y * ratio_, placed_, field_w_, field_h_);
}

}  // namespace web
