// The glyph sprites of the ten number fonts: frame k is the character 48 + k ("0".."9", then
// ":"), each font with its own size, colours and outline. Two fonts give ":" another meaning:
// the penalty font shows a minus sign there, the chain font an "x".
#include <cmath>

#include "art/lettering.hpp"
#include "art/look_kit.hpp"
#include "art/shapes.hpp"

namespace art {

namespace {

enum class Colon { colon, minus, times };

struct NumberFont {
  const char* name;
  float size;  // the digits' height in pixels
  Rgb top, bottom;
  float outline;
  Rgb outline_colour;
  float shadow;
  Colon colon;
};

// How tall the digits are for each pixel of the font's height (measured once for all fonts).
float digit_height_ratio() {
  const float probe = 100;
  const TextInk ink = text_ink("0123456789", probe);
  return ink.empty() ? 0.63f : float(ink.bottom - ink.top) / probe;
}

// A minus sign as if it were a glyph of the font: a bar across the digits' middle.
TextInk minus_sign(float size) {
  TextInk ink;
  const int w = int(std::ceil(size * 0.62f)) + 4, h = int(std::ceil(size)) + 4;
  const float half_w = size * 0.29f, half_h = std::max(1.2f, size * 0.075f);
  const Vec c{float(w) / 2, float(h) / 2};
  ink.mask = shape_mask(w, h, [&](Vec p) { return sd_box(p, c, {half_w, half_h}, half_h * 0.5f); });
  ink.baseline = c.y + size / 2;
  ink.left = int(std::floor(c.x - half_w));
  ink.right = int(std::ceil(c.x + half_w));
  ink.top = int(std::floor(c.y - half_h));
  ink.bottom = int(std::ceil(c.y + half_h));
  return ink;
}

rt::Sprite glyph_sprite(const NumberFont& f, float digit_ratio) {
  const float px = f.size / digit_ratio;
  LetterStyle style;
  style.size = px;
  style.top = f.top;
  style.bottom = f.bottom;
  style.outline = f.outline;
  style.outline_colour = f.outline_colour;
  style.shadow = f.shadow;
  style.shadow_alpha = 0.5f;
  style.bevel = f.size >= 40 ? 0.45f : 0;
  style.gloss = f.size >= 40 ? 0.2f : 0;

  std::vector<TextInk> inks;
  for (int k = 0; k < 11; ++k) {
    if (k == 10 && f.colon == Colon::minus) {
      inks.push_back(minus_sign(f.size));
    } else {
      inks.push_back(
          text_ink(std::string(1, k == 10 && f.colon == Colon::times ? 'x' : char('0' + k)), px));
    }
  }
  // Every frame the same size: wide enough for the widest glyph and its outline.
  const float edge = 2 * (f.outline + style.bold) + f.shadow + 2;
  int widest = 0;
  for (const TextInk& ink : inks)
    widest = std::max(widest, ink.right - ink.left);
  const int w = std::max(int(std::lround(f.size)), int(std::ceil(float(widest) + edge)));
  const int h = std::max(int(std::lround(f.size * 1.35f)), int(std::ceil(f.size + edge)));
  rt::Sprite s = make_look(f.name, w, h, 0, 0);
  for (const TextInk& ink : inks) {
    Layer frame(w, h);
    if (!ink.empty()) {
      // The digits' middle lands on the frame's middle; ":" and "x" keep their place on the
      // same baseline.
      const Lettering l = make_lettering(ink, f.size, style);
      composite(frame, l.layer, int(std::lround(float(w) / 2 - l.ox)),
                int(std::lround(float(h) / 2 - l.oy)));
    }
    add_frame(s, frame);
  }
  return s;
}

}  // namespace

void add_glyph_looks(rt::SpriteBank& bank) {
  const Rgb ink = hex(0x101428);
  const NumberFont fonts[] = {
      {"spr_fuente_puntos", 26, hex(0xFFFFFF), hex(0xE4ECFF), 2, ink, 1, Colon::colon},
      {"spr_fuente_puntos_level_completed", 30, hex(0xFFF4A8), hex(0xFFB020), 2.2f, hex(0x4A2800),
       1.5f, Colon::colon},
      {"spr_fuente_puntos_negativos", 28, hex(0xFF9A8A), hex(0xE81818), 2.2f, hex(0x3A0006), 1.5f,
       Colon::minus},
      {"spr_fuente_score", 40, hex(0xFFFFFF), hex(0xDCE6F8), 3.5f, ink, 2, Colon::colon},
      {"spr_fuente_reloj_score", 28, hex(0xE8FFFF), hex(0x58D8FF), 2.2f, hex(0x06284A), 1.5f,
       Colon::colon},
      {"spr_fuente_hscore", 18, hex(0xFFFADA), hex(0xFFEC8A), 1.5f, ink, 1, Colon::colon},
      {"spr_fuente_objetivo", 18, hex(0xE4FFDC), hex(0xA8F098), 1.5f, ink, 1, Colon::colon},
      {"spr_fuente_bonus", 44, hex(0xFFF4A8), hex(0xFFAA18), 3.5f, hex(0x4A2800), 2.5f,
       Colon::colon},
      {"spr_fuente_multiplier", 96, hex(0xFFE060), hex(0xFF6A00), 5.5f, hex(0x5A1200), 4,
       Colon::times},
      {"spr_fuente_cartel_level", 80, hex(0xFFFFFF), hex(0xE0ECFF), 5, hex(0x1E50C8), 3.5f,
       Colon::colon},
  };
  const auto ratio = made_once<float>(digit_height_ratio);
  for (const NumberFont& f : fonts) {
    bank.add_made_on_first_use(f.name, [f, ratio] { return glyph_sprite(f, ratio->get()); });
  }
}

}  // namespace art
