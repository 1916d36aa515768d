/*
 * Builds the panels, sunken boxes, lettering and stars of the cards. The panel is computed pixel
 * by pixel from signed distances, negative inside the box, while the sunken box and the star are
 * painted through masks. The two style functions fill in a LetterStyle, which draw_fitted_text may
 * shrink before it hands the lines to draw_text. Nothing is kept between calls.
 */
#include "art/card_art.hpp"

#include <cmath>

#include "art/mask_ops.hpp"
#include "art/shading.hpp"
#include "art/shapes.hpp"

namespace art {

Layer draw_card(int w, int h, const CardStyle& s, int margin) {
  Layer l(w, h);
  const Vec c{float(w) / 2, float(h) / 2};
  const Vec half{float(w) / 2 - float(margin), float(h) / 2 - float(margin)};
  const float face_top = float(margin), face_h = float(h - 2 * margin);
  // One pass: shadow below, border, face with its gradient and a sheen on its upper part.
  const float inner_edge = s.radius + s.border_width + 4;
  for (int y = 0; y < h; ++y) {
    const float py = float(y) + 0.5f;
    const float t = (py - face_top) / face_h;
    Rgb face = mix(s.top, s.bottom, t);
    // The sheen is 7% white at the face's top edge and fades to nothing 45% of the way down.
    if (t < 0.45f) face = lighter(face, 0.07f * (1 - t / 0.45f));
    const Rgba face_px = premultiply(face, s.alpha);
    // With the default radius and border inner_edge is 22 + 3 + 4 = 29, so the shortcut starts
    // well past the border and the shading inside it. Raising the reach of that shading means
    // raising the 4 too.
    const bool inner_row = std::fabs(py - c.y) - half.y < -inner_edge;
    for (int x = 0; x < w; ++x) {
      const Vec p{float(x) + 0.5f, py};
      // Far from every edge only the face shows.
      if (inner_row && std::fabs(p.x - c.x) - half.x < -inner_edge) {
        l.at(x, y) = face_px;
        continue;
      }
      const float d = sd_box(p, c, half, s.radius);
      // Measuring from a point 3 pixels higher moves the shadow 3 pixels down.
      const float shadow_d = sd_box({p.x, p.y - 3}, c, half, s.radius);
      // Half black up to a pixel inside the shifted box's edge, then an exponential fall: at
      // shadow_d = 1.2 it is 0.5 / e, about 0.18.
      const float shadow = 0.5f * std::exp(-std::max(0.0f, shadow_d + 1) / 2.2f);
      Rgba out = premultiply({0, 0, 0}, shadow);
      const float k = coverage(d);
      if (k > 0) {
        const float inner = -d - s.border_width;  // > 0 inside the border
        Rgb col = face;
        if (inner < 0.5f) {
          // The border is lit on top and darker below.
          const Rgb rim = mix(lighter(s.border, 0.35f), darker(s.border, 0.3f), t);
          // Blends over one pixel so the border's inner line is smooth: all rim at inner = -0.5,
          // half at 0, all face at 0.5.
          col = mix(face, rim, std::clamp(0.5f - inner, 0.0f, 1.0f));
        } else if (inner < 2.5f) {
          col = mix(face, darker(face, 0.5f), 0.45f * (2.5f - inner) / 2);  // the face's inner edge
        }
        out = over(premultiply(col, k * s.alpha), out);
      }
      l.at(x, y) = out;
    }
  }
  return l;
}

void draw_inset(Layer& layer, float x0, float y0, float x1, float y1, float radius, Rgb colour,
                float alpha) {
  // Masks of the box's own size (plus a pixel each side), placed at (left, top).
  const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
  // The far side is rounded up as well: x0 = 10.4 and x1 = 20.2 give left = 9 and w = 14, columns
  // 9 to 22.
  const int w = int(std::ceil(x1)) + 2 - left, h = int(std::ceil(y1)) + 2 - top;
  const Vec c{(x0 + x1) / 2 - float(left), (y0 + y1) / 2 - float(top)};
  const Vec half{(x1 - x0) / 2, (y1 - y0) / 2};
  const Mask box = shape_mask(w, h, [&](Vec p) { return sd_box(p, c, half, radius); });
  paint(layer, box, colour, alpha, left, top);
  // Sunken: shade under its top edge, light along its bottom edge.
  paint(layer, minus(box, shifted(box, 0, 2)), {0, 0, 0}, 0.35f, left, top);
  paint(layer, minus(box, shifted(box, 0, -1)), {1, 1, 1}, 0.16f, left, top);
}

// Widths grow with the size but have floors: size 40 gives an outline of 2.8 and a shadow of 2.4,
// while below about 21 pixels the outline stays at 1.5.
LetterStyle title_style(float size, Rgb top, Rgb bottom) {
  LetterStyle s;
  s.size = size;
  s.top = top;
  s.bottom = bottom;
  s.bold = size * 0.025f;
  s.outline = std::max(1.5f, size * 0.07f);
  s.outline_colour = hex(0x0A0E20);
  s.shadow = std::max(1.0f, size * 0.06f);
  s.shadow_alpha = 0.5f;
  return s;
}

LetterStyle body_style(float size, Rgb colour) {
  LetterStyle s;
  s.size = size;
  s.top = lighter(colour, 0.3f);
  s.bottom = colour;
  s.outline = std::max(1.0f, size * 0.06f);
  s.outline_colour = hex(0x0A0E20);
  s.shadow = 1;
  s.shadow_alpha = 0.4f;
  return s;
}

namespace {
// Measures the bare ink, without outline or shadow, and gives 0 for text that leaves no ink.
float ink_width(const std::string& text, float size) {
  const TextInk ink = text_ink(text, size);
  return float(ink.right - ink.left);
}
}  // namespace

void draw_fitted_text(Layer& layer, const std::string& text, float cx, float cy, float max_width,
                      LetterStyle style, float line_gap) {
  std::vector<std::string> lines{text};
  if (ink_width(text, style.size) > max_width) {
    // Break at the space nearest the middle.
    std::size_t best = std::string::npos;
    // The strict comparison keeps the earlier of two equally near spaces. In "AB CD EF" the middle
    // is 4 and the spaces are at 2 and 5, so it breaks at 5 and drops that space. Text without a
    // space stays whole.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == ' ' &&
          (best == std::string::npos || std::fabs(float(i) - float(text.size()) / 2) <
                                            std::fabs(float(best) - float(text.size()) / 2)))
        best = i;
    if (best != std::string::npos) lines = {text.substr(0, best), text.substr(best + 1)};
  }
  float widest = 0;
  for (const std::string& line : lines)
    widest = std::max(widest, ink_width(line, style.size));
  if (widest > max_width) {
    // One factor for all lines keeps them alike: ink 300 wide in a width of 240 gives 0.8, so size
    // 30 becomes 24 and a gap of 40 becomes 32. Outline, bold and shadow keep their pixel widths.
    const float k = max_width / widest;
    style.size *= k;
    line_gap *= k;
  }
  const float first = cy - line_gap * float(lines.size() - 1) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    draw_text(layer, lines[i], cx, first + line_gap * float(i), style);
}

void draw_gold_star(Layer& layer, float cx, float cy, float r) {
  // Drawn in a small layer of its own, then placed.
  const int size = int(std::ceil(2 * r)) + 10;
  // The layer starts on a whole pixel and c keeps the fraction: cx = 100.3 with size 50 gives x0 =
  // 75 and c.x = 25.3.
  const int x0 = int(std::floor(cx)) - size / 2, y0 = int(std::floor(cy)) - size / 2;
  const Vec c{cx - float(x0), cy - float(y0)};
  const auto points = star_points(c, r, r * 0.46f, 5, 90);
  const Mask star = shape_mask(size, size, [&](Vec p) { return sd_polygon(p, points); });
  Layer top(size, size);
  paint_with(top, star, [&](float, float y) {
    return mix(hex(0xFFF4A0), hex(0xE89A10), std::clamp((y - c.y + r) / (2 * r), 0.0f, 1.0f));
  });
  apply_bevel(top, bevel(star, 1.2f, {-1, -1.3f}), {1, 1, 1}, hex(0x8A4A00), 0.6f);
  outline_under(top, star, 1.5f, hex(0x5A3000));
  composite(layer, top, x0, y0);
}

}  // namespace art
