// The drawing API that draw events call. Drawing is immediate: each call rasterizes into the
// target framebuffer at once. With no target (headless steps that nobody looks at) every call
// returns at once, so draw events keep their side effects and cost nothing else.
#pragma once

#include <string>
#include <vector>

#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/sprite.hpp"
#include "platform/types.hpp"

namespace rt {

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };
enum class Blend { normal, additive };

struct FanVertex {
  double x = 0, y = 0;
  Colour colour = c_white;
  double alpha = 1;
};

// The visible rectangle in field coordinates.
struct View {
  double x = 0, y = 0, w = 480, h = 854;
};

class Canvas {
 public:
  Canvas(const SpriteBank& sprites, const FontBank& fonts) : sprites_(sprites), fonts_(fonts) {}

  // Draw into target (480x854 opaque pixels) until the next call; nullptr turns drawing off.
  void set_target(Image* target) { target_ = target; }
  Image* target() const { return target_; }
  bool active() const { return target_ != nullptr; }

  // Shared drawing state.
  void set_colour(Colour c) { colour_ = c; }
  Colour colour() const { return colour_; }
  void set_alpha(double a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  double alpha() const { return alpha_; }
  void set_halign(HAlign h) { halign_ = h; }
  HAlign halign() const { return halign_; }
  void set_valign(VAlign v) { valign_ = v; }
  VAlign valign() const { return valign_; }
  void set_blend(Blend b) { blend_ = b; }
  Blend blend() const { return blend_; }
  void set_font(FontId f) { font_ = f; }
  FontId font() const { return font_; }
  void set_view(View v) { view_ = v; }
  View view() const { return view_; }

  const SpriteBank& sprites() const { return sprites_; }
  const FontBank& fonts() const { return fonts_; }

  // Primitives. Coordinates are field pixels (logical); colours 0xBBGGRR.
  void clear(Colour c);
  // The room's background image, stretched over the whole target.
  void background(SpriteId sprite);
  // Whether that image, drawn by background, leaves nothing of what the target held: it is the
  // target's own size and opaque everywhere, so a clear before it would change no pixel.
  bool background_hides_target(SpriteId sprite) const;
  // A sprite frame placed by its origin at (x, y), scaled, turned counter-clockwise by angle
  // degrees, its colours multiplied by blend, at the given alpha, in the current blend mode.
  void sprite(SpriteId sprite, double frame, double x, double y, double xscale = 1,
              double yscale = 1, double angle = 0, Colour blend = c_white, double alpha = 1);
  // Filled rectangle from (x1, y1) to (x2, y2), in the current blend mode: the area between the
  // corners, so (0, 0, 480, 854) covers the field exactly and border pixels get their share.
  void rectangle(double x1, double y1, double x2, double y2, Colour c, double alpha);
  // A line of the given width in the current colour and alpha.
  void line(double x1, double y1, double x2, double y2, double width);
  // A line whose colour runs from c1 at its start to c2 at its end, at the current alpha.
  void line_colour(double x1, double y1, double x2, double y2, double width, Colour c1, Colour c2);
  // A filled circle shading from centre to rim, at the current alpha.
  void circle_colour(double x, double y, double r, Colour centre, Colour rim);
  // A triangle fan: triangles (0, i, i+1). Vertex alphas are used as given.
  void triangle_fan(const FanVertex* vertices, int count);
  // A particle's streak, as the fan (centre, tip, side, tip, side, tip) of a thin diamond would
  // draw it: centred on (x, y), length long along (ux, uy), thickness across, alpha in its
  // middle (as given, like a fan's vertices) and 0 at its tips.
  void streak(double x, double y, double ux, double uy, double length, double thickness, Colour c,
              double alpha);
  // Text in the current font, colour, alpha and alignment. '\n' starts a new line (each line is
  // aligned on its own); characters the font lacks are skipped. Unscaled glyphs land on whole
  // pixels.
  void text(double x, double y, const std::string& s, double xscale = 1, double yscale = 1);
  double text_width(const std::string& s) const;
  double text_height(const std::string& s) const;

 private:
  const SpriteBank& sprites_;
  const FontBank& fonts_;
  Image* target_ = nullptr;
  Colour colour_ = c_white;
  double alpha_ = 1;
  HAlign halign_ = HAlign::centre;
  VAlign valign_ = VAlign::middle;
  Blend blend_ = Blend::normal;
  FontId font_ = -1;
  View view_;
  // Target pixels per field pixel: the one transform from field coordinates to the target.
  double scale_ = 1;
  // Whether each sprite's first frame is opaque everywhere (-1: not looked at yet); a sprite
  // never changes once made.
  mutable std::vector<signed char> opaque_;
};

}  // namespace rt
