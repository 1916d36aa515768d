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

// The frame's changed rows [first, end) are put into the canvas as they are: one copy of those
// pixels, no drawing. The compositor scales the canvas to the screen, off the page's main
// thread, and a canvas nothing was put into is not composited again. The image over the
// program's memory is made again only when the memory or the frame moved.
EM_JS(void, web_canvas_show, (const void* pixels, int w, int h, int first, int end), {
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
  c.ctx.putImageData(image, 0, 0, 0, first, w, end - first);
});

// A control beside the field is a button of the page (its id the key's name: "pause", "push",
// "hint")
// over the band, in CSS pixels; the touches on it are told apart by where they fall
// (Canvas::control_at), not by the element. An urgent one pulses (the page's style).
EM_JS(void, web_side_control,
      (const char* name, int shown, int x, int y, int side, double ratio, int urgent), {
        var el = document.getElementById(UTF8ToString(name));
        if (!el) return;
        el.hidden = !shown;
        el.classList.toggle("urgent", !!urgent);
        el.style.left = (x / ratio) + "px";
        el.style.top = (y / ratio) + "px";
        el.style.width = el.style.height = (side / ratio) + "px";
      });

// The keys that have a control beside the field.
constexpr rt::Key control_keys[] = {rt::Key::pause, rt::Key::push, rt::Key::hint};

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
  controls_at_ = p;
  web_canvas_place(placed_.x, placed_.y, placed_.w, placed_.h, ratio_, field_w, field_h);
  // A canvas given another size is blank: the next frame is put in whole.
  shown_.forget();
  place_controls();
  return true;
}

void Canvas::show_controls(const std::vector<rt::SideControl>& shown) {
  if (shown == controls_) return;
  controls_ = shown;
  place_controls();
}

void Canvas::place_controls() {
  for (const rt::Key key : control_keys) {
    int k = 0;
    while (k < int(controls_.size()) && controls_[std::size_t(k)].key != key)
      ++k;
    const bool shown = k < int(controls_.size());
    const frontend::Viewport at = controls_at_.control_at(shown ? k : 0);
    web_side_control(rt::key_name(key), shown ? 1 : 0, at.x, at.y, at.w, ratio_,
                     shown && controls_[std::size_t(k)].urgent ? 1 : 0);
  }
}

bool Canvas::control_at(double page_x, double page_y, rt::Key& key) const {
  for (std::size_t k = 0; k < controls_.size(); ++k) {
    if (frontend::inside(controls_at_.control_at(int(k)), page_x * ratio_, page_y * ratio_)) {
      key = controls_[k].key;
      return true;
    }
  }
  return false;
}

bool Canvas::show(const rt::Image& frame) {
  const rt::RowSpan rows = shown_.take(frame);
  if (rows.empty()) return false;
  web_canvas_show(frame.pixels.data(), frame.width, frame.height, rows.first, rows.end);
  return true;
}

rt::Touch Canvas::to_field(double page_x, double page_y) const {
  return frontend::window_to_field(page_x * ratio_, page_y * ratio_, placed_, field_w_, field_h_);
}

}  // namespace web
