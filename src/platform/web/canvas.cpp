/*
 * Fits the page's canvas into the stage and paints frames on it. A fit stores the device pixel
 * ratio, the field's size and the placed rectangle, and touch mapping reads them back, so points
 * map properly only after a first fit. A frame goes from program memory to an off-screen canvas
 * and from there, scaled, to the visible one.
 */
#include "platform/web/canvas.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

// Place the canvas (device pixels, turned into CSS pixels here) and size its backing store.
EM_JS(void, web_canvas_place, (int x, int y, int w, int h, double ratio), {
  var el = document.getElementById("field");
  el.style.left = (x / ratio) + "px";
  el.style.top = (y / ratio) + "px";
  el.style.width = (w / ratio) + "px";
  el.style.height = (h / ratio) + "px";
  el.width = w;
  el.height = h;
});

// The frame goes to a canvas of the field's own size, which is drawn scaled onto the page's.
EM_JS(void, web_canvas_show, (const void* pixels, int w, int h), {
  var c = Module.webCanvas;
  if (!c) {
    // putImageData copies pixels one to one and cannot scale, hence the second canvas. Both are
    // made at the first frame and kept for later ones.
    var el = document.getElementById("field");
    var off = document.createElement("canvas");
    c = Module.webCanvas = {
      el : el,
      ctx : el.getContext("2d", {alpha : false}),
      off : off,
      offCtx : off.getContext("2d")
    };
  }
  if (c.off.width != w || c.off.height != h) {
    c.off.width = w;
    c.off.height = h;
  }
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4);
  c.offCtx.putImageData(new ImageData(bytes, w, h), 0, 0);
  c.ctx.imageSmoothingEnabled = true;
  c.ctx.imageSmoothingQuality = "high";
  c.ctx.drawImage(c.off, 0, 0, c.el.width, c.el.height);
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
  // Placement divides by the ratio, so it must not be 0. With a ratio of 2.5, a stage 400 CSS
  // pixels wide is fitted as 1000 device pixels.
  ratio_ = ratio > 0 ? ratio : 1;
  field_w_ = field_w;
  field_h_ = field_h;
  placed_ = frontend::fit_field(int(w * ratio_), int(h * ratio_), field_w, field_h);
  web_canvas_place(placed_.x, placed_.y, placed_.w, placed_.h, ratio_);
  return true;
}

void Canvas::show(const rt::Image& frame) {
  web_canvas_show(frame.pixels.data(), frame.width, frame.height);
}

rt::Touch Canvas::to_field(double page_x, double page_y) const {
  return frontend::window_to_field(page_x * ratio_, page_y * ratio_, placed_, field_w_, field_h_);
}

}  // namespace web
