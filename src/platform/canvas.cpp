/*
 * Draws backgrounds, sprites, shapes and text into the target image through the raster functions,
 * and draws nothing while there is no target. Positions and sizes of sprites, shapes and text are
 * multiplied by scale_ here, so callers work in unscaled units, while clear and background cover
 * the target's whole pixel area. Blend mode, font, alignment and the current colour and alpha are
 * read at the moment of a call, so they must be set before it.
 */
#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/raster/blit.hpp"
#include "platform/raster/shapes.hpp"
#include "platform/raster/text_layout.hpp"

namespace rt {

namespace {

raster::Mode mode_of(Blend b) {
  return b == Blend::additive ? raster::Mode::add : raster::Mode::over;
}

// floor(frame) wrapped into [0, count).
std::size_t frame_index(double frame, int count) {
  // Casting NaN or an infinity to an integer is undefined, so such a frame falls back to image 0.
  if (!std::isfinite(frame) || count <= 1) return 0;
  double k = std::fmod(std::floor(frame), double(count));
  // fmod keeps the sign of the frame: with 4 images, -0.5 floors to -1, stays -1, and becomes 3
  // here.
  if (k < 0) k += count;
  return std::size_t(k);
}

}  // namespace

void Canvas::clear(Colour c) {
  if (target_ == nullptr) return;
  std::fill(target_->pixels.begin(), target_->pixels.end(), raster::opaque(c));
}

bool Canvas::background_hides_target(SpriteId id) const {
  if (target_ == nullptr || !sprites_.valid(id) || sprites_.get(id).frames.empty()) return false;
  const Image& img = sprites_.get(id).frames.front();
  // An image that would be stretched counts as not hiding the target, even when it is opaque.
  if (img.width != target_->width || img.height != target_->height) return false;
  // The cache holds -1 for a sprite not examined yet, 0 for one with some see-through pixel and 1
  // for a fully opaque one. The pixel scan thus runs once per sprite, and its answer holds only
  // while the first image's pixels stay the same.
  if (opaque_.size() <= std::size_t(id)) opaque_.resize(std::size_t(id) + 1, -1);
  signed char& known = opaque_[std::size_t(id)];
  if (known < 0) {
    known = std::all_of(img.pixels.begin(), img.pixels.end(),
                        [](Pixel p) { return alpha_of(p) == 255; })
                ? 1
                : 0;
  }
  return known == 1;
}

void Canvas::background(SpriteId id) {
  if (target_ == nullptr || !sprites_.valid(id) || sprites_.get(id).frames.empty()) return;
  const Image& img = sprites_.get(id).frames.front();
  if (img.empty()) return;
  if (img.width == target_->width && img.height == target_->height) {
    // An opaque image of the frame's size is the frame: copied whole, as "over" would leave it.
    if (background_hides_target(id)) {
      std::copy(img.pixels.begin(), img.pixels.end(), target_->pixels.begin());
    } else {
      raster::blit(*target_, img, 0, 0, {}, raster::Mode::over);
    }
    return;
  }
  // Each axis has its own factor, so proportions are not kept: a 100 by 100 image on a 200 by 300
  // target gives a = 2 and d = 3.
  raster::Affine stretch;
  stretch.a = double(target_->width) / img.width;
  stretch.d = double(target_->height) / img.height;
  raster::blit_affine(*target_, img, stretch, {}, raster::Mode::over);
}

void Canvas::sprite(SpriteId id, double frame, double x, double y, double xscale, double yscale,
                    double angle, Colour blend, double alpha) {
  if (target_ == nullptr || !sprites_.valid(id)) return;
  const Sprite& s = sprites_.get(id);
  if (s.frames.empty()) return;
  const Image& img = s.frames[frame_index(frame, s.frame_count())];
  const raster::Tint tint = raster::tint_of(blend, unsigned(raster::to_byte(alpha)));
  // The origin is passed unscaled, in the image's own pixels, because scale_ already reaches it
  // through the x and y scales.
  raster::place(*target_, img, x * scale_, y * scale_, s.xorigin, s.yorigin, xscale * scale_,
                yscale * scale_, angle, tint, mode_of(blend_));
}

// The alpha argument alone decides the opacity, as in sprite, triangle_fan and streak; lines,
// circles and text use alpha_ instead.
void Canvas::rectangle(double x1, double y1, double x2, double y2, Colour c, double alpha) {
  if (target_ == nullptr) return;
  raster::fill_rect(*target_, x1 * scale_, y1 * scale_, x2 * scale_, y2 * scale_, c, alpha,
                    mode_of(blend_));
}

void Canvas::line(double x1, double y1, double x2, double y2, double width) {
  line_colour(x1, y1, x2, y2, width, colour_, colour_);
}

void Canvas::line_colour(double x1, double y1, double x2, double y2, double width, Colour c1,
                         Colour c2) {
  if (target_ == nullptr) return;
  raster::fill_line(*target_, x1 * scale_, y1 * scale_, x2 * scale_, y2 * scale_, width * scale_,
                    c1, c2, alpha_, mode_of(blend_));
}

void Canvas::circle_colour(double x, double y, double r, Colour centre, Colour rim) {
  if (target_ == nullptr) return;
  raster::fill_circle(*target_, x * scale_, y * scale_, r * scale_, centre, rim, alpha_,
                      mode_of(blend_));
}

void Canvas::triangle_fan(const FanVertex* vertices, int count) {
  if (target_ == nullptr || vertices == nullptr || count < 3) return;
  // A fan is a handful of vertices; a small buffer on the stack covers every fan the game draws.
  constexpr int chunk = 64;
  raster::ShadedVertex local[chunk];
  std::vector<raster::ShadedVertex> heap;
  raster::ShadedVertex* v = local;
  // Up to 64 vertices fit in local; a larger fan goes to heap, which has to live until fill_fan
  // returns.
  if (count > chunk) {
    heap.resize(std::size_t(count));
    v = heap.data();
  }
  for (int i = 0; i < count; ++i) {
    v[i] = {vertices[i].x * scale_, vertices[i].y * scale_, vertices[i].colour, vertices[i].alpha};
  }
  raster::fill_fan(*target_, v, count, mode_of(blend_));
}

void Canvas::streak(double x, double y, double ux, double uy, double length, double thickness,
                    Colour c, double alpha) {
  if (target_ == nullptr) return;
  // ux and uy go through unscaled, since they give the direction and length gives the extent.
  raster::fill_streak(*target_, x * scale_, y * scale_, ux, uy, length * scale_, thickness * scale_,
                      c, alpha, mode_of(blend_));
}

void Canvas::text(double x, double y, const std::string& s, double xscale, double yscale) {
  if (target_ == nullptr || !fonts_.valid(font_)) return;
  const Font& font = fonts_.get(font_);
  const raster::Tint tint = raster::tint_of(colour_, unsigned(raster::to_byte(alpha_)));
  if (tint.a == 0) return;
  const raster::Mode mode = mode_of(blend_);

  const double height = raster::text_height(font, s) * yscale;
  // The whole block is aligned, not its first line: with y 100 and height 40, top starts at 100,
  // 80 or 60.
  double top = valign_ == VAlign::top ? y : valign_ == VAlign::middle ? y - height / 2 : y - height;
  std::size_t start = 0;
  // The body runs before the end test, and a missing newline makes stop the string's size.
  // "ab\ncd" stops at 2 and then at 5, where it returns.
  while (true) {
    // Each line is aligned on its own.
    const std::size_t stop = std::min(s.find('\n', start), s.size());
    const char* begin = s.data() + start;
    const char* end = s.data() + stop;
    const double width = raster::line_width(font, begin, end) * xscale;
    double pen = halign_ == HAlign::left     ? x
                 : halign_ == HAlign::centre ? x - width / 2
                                             : x - width;
    for (const char* c = begin; c != end; ++c) {
      // Glyphs are looked up byte by byte; the cast keeps bytes above 127 from turning negative
      // where char is signed.
      const Glyph* g = font.glyph(static_cast<unsigned char>(*c));
      // A byte without a glyph draws nothing and leaves the pen where it was.
      if (g == nullptr) continue;
      raster::place(*target_, g->image, (pen + g->xoff * xscale) * scale_,
                    (top + g->yoff * yscale) * scale_, 0, 0, xscale * scale_, yscale * scale_, 0,
                    tint, mode);
      pen += (g->advance + font.spacing) * xscale;
    }
    if (stop == s.size()) return;
    start = stop + 1;
    top += font.line_height * yscale;
  }
}

double Canvas::text_width(const std::string& s) const {
  return fonts_.valid(font_) ? raster::text_width(fonts_.get(font_), s) : 0;
}

double Canvas::text_height(const std::string& s) const {
  return fonts_.valid(font_) ? raster::text_height(fonts_.get(font_), s) : 0;
}

}  // namespace rt
