/*
 * Turns a string into finished letters: text_ink renders the coverage and finds the box that holds
 * ink, make_lettering builds the fill and effects around that box, and draw_text places the result
 * by its anchor point. Vertical placement goes by the height of a capital H, not by the ink, so
 * words with and without descenders share a baseline for the same cy. Nothing is kept between
 * calls.
 */
#include "art/lettering.hpp"

#include <algorithm>
#include <cmath>

#include "art/colour.hpp"
#include "art/mask_ops.hpp"
#include "art/shading.hpp"
#include "platform/raster/truetype.hpp"

extern const unsigned char font_dejavu_sans[];
extern const unsigned long font_dejavu_sans_size;

namespace art {

TextInk text_ink(const std::string& text, float pixel_height) {
  const rt::TextMask tm =
      rt::render_text_mask(font_dejavu_sans, font_dejavu_sans_size, text, pixel_height);
  TextInk ink;
  ink.mask = Mask(tm.width, tm.height);
  ink.baseline = float(tm.baseline);
  // Left and top start at the far edges and right and bottom at 0, so the first inked pixel sets
  // all four.
  ink.left = tm.width;
  ink.top = tm.height;
  for (int y = 0; y < tm.height; ++y)
    for (int x = 0; x < tm.width; ++x) {
      const std::uint8_t a = tm.alpha[std::size_t(y) * std::size_t(tm.width) + std::size_t(x)];
      if (a == 0) continue;
      ink.mask.at(x, y) = float(a) / 255.0f;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  // Right is still 0 only when no pixel had ink; the box then becomes 0 x 0 and empty() holds.
  if (ink.right == 0) ink.left = ink.top = 0;
  return ink;
}

float cap_height(float pixel_height) {
  const TextInk h = text_ink("H", pixel_height);
  // The font's capitals are 0.63 of its pixel height; that stands in while it renders nothing.
  return h.empty() ? 0.63f * pixel_height : h.baseline - float(h.top);
}

Lettering make_lettering(const TextInk& ink, float caps, const LetterStyle& style) {
  // Room for every effect at once, or the layer's edge would cut them off: bold 1, outline 3,
  // shadow 2 and glow 4 give 16 + 2 = 18.
  const int margin =
      int(std::ceil(style.bold + style.outline + style.shadow + style.glow * 2.5f)) + 2;
  // Only the ink's own box, with room around it for the outline, shadow and glow.
  const int iw = std::max(0, ink.right - ink.left), ih = std::max(0, ink.bottom - ink.top);
  Mask shape(iw + 2 * margin, ih + 2 * margin);
  for (int y = 0; y < ih; ++y)
    for (int x = 0; x < iw; ++x)
      shape.at(x + margin, y + margin) = ink.mask.at(x + ink.left, y + ink.top);
  // Thickened before anything is painted, so the fill, bevel and outline all follow the heavier
  // letters.
  if (style.bold > 0) shape = grown(shape, style.bold);
  Lettering out;
  out.layer = Layer(shape.width, shape.height);
  // The baseline moves from the text mask to this layer: baseline 30, ink top 8 and margin 6 give
  // 28, and caps of 20 put cap_top at 8.
  const float base_y = ink.baseline - float(ink.top) + float(margin);
  const float cap_top = base_y - caps;
  paint_with(out.layer, shape, [&](float, float y) {
    return mix(style.top, style.bottom,
               std::clamp((y - cap_top) / std::max(1.0f, caps), 0.0f, 1.0f));
  });
  if (style.gloss > 0) {
    // A shine over the upper half of the capitals, fading downwards.
    Mask shine = shape;
    for (int y = 0; y < shine.height; ++y) {
      const float t = (float(y) + 0.5f - cap_top) / std::max(1.0f, caps);
      // Full strength above the capitals' top, half a quarter of the way down, none from the
      // middle on.
      const float k = t < 0 ? 1 : t > 0.5f ? 0 : 1 - t / 0.5f;
      for (int x = 0; x < shine.width; ++x)
        shine.at(x, y) *= k * style.gloss;
    }
    paint(out.layer, shine, {1, 1, 1});
  }
  if (style.bevel > 0)
    apply_bevel(out.layer, bevel(shape, std::max(0.8f, caps * 0.03f), {-1, -1.3f}), {1, 1, 1},
                darker(style.bottom, 0.55f), style.bevel);
  // Shadow and glow are cast from the outlined shape, so the outline has to be grown first;
  // without one they follow the bare letters.
  Mask body = shape;
  if (style.outline > 0) {
    body = grown(shape, style.outline);
    paint_under(out.layer, body, style.outline_colour);
  }
  if (style.shadow > 0)
    drop_shadow(out.layer, body, style.shadow, style.shadow, 1.2f, style.shadow_alpha);
  if (style.glow > 0) halo_under(out.layer, body, style.glow_colour, style.glow, style.glow_alpha);
  out.ox = float(margin) + float(iw) * 0.5f;
  out.oy = base_y - caps * 0.5f;
  return out;
}

float draw_text(Layer& layer, const std::string& text, float cx, float cy,
                const LetterStyle& style) {
  const TextInk ink = text_ink(text, style.size);
  if (ink.empty()) return 0;
  const Lettering l = make_lettering(ink, cap_height(style.size), style);
  // Rounded to whole pixels, so the letters are copied without resampling and land within half a
  // pixel of the point asked for.
  composite(layer, l.layer, int(std::lround(cx - l.ox)), int(std::lround(cy - l.oy)));
  return float(ink.right - ink.left);
}

}  // namespace art
