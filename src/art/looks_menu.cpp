// The menu: the title and the buttons.
#include <cmath>

#include "art/ball_art.hpp"
#include "art/card_art.hpp"
#include "art/look_kit.hpp"
#include "art/mask_ops.hpp"
#include "art/shading.hpp"
#include "art/symbols.hpp"

namespace art {

namespace {

// A smoothstep: 0 up to a, 1 from b on, and flat at both ends so that a fade shows no edge. With a
// = 12 and b = 42, x = 27 gives t = 0.5 and returns 0.5. The bounds must differ, since their
// difference is the divisor.
float smooth(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The title: the game's name as a glowing, outlined logo among a few balls.
Layer title() {
  const int w = 440, h = 200;
  Layer l(w, h);
  struct Ball {
    Vec c;
    float r;
    int colour;
  };
  static const Ball balls[] = {{{62, 34}, 19, 0},
                               {{384, 30}, 23, 1},
                               {{352, 172}, 17, 3},
                               {{104, 170}, 15, 2},
                               {{226, 178}, 12, 4}};
  // The balls go down before the lettering, so the name covers them wherever the two meet.
  for (const Ball& b : balls)
    draw_ball(l, b.colour, b.c, b.r, BallMark::symbol);
  LetterStyle s;
  s.size = 96;
  s.top = hex(0xFFF8C0);
  s.bottom = hex(0xFF8A1C);
  s.bold = 2.2f;
  s.outline = 5;
  s.outline_colour = hex(0x2A0848);
  s.shadow = 5;
  s.shadow_alpha = 0.55f;
  s.glow = 7;
  s.glow_colour = hex(0xFF5AC8);
  s.glow_alpha = 0.5f;
  s.bevel = 0.6f;
  s.gloss = 0.35f;
  draw_fitted_text(l, "Brelvonda", 220, 100, 400, s, 0);
  return l;
}

// A play button: a glossy pill with its label and a play mark.
Layer play_button(const char* label, Rgb top, Rgb bottom, Rgb rim) {
  // Has to agree with the 300 by 90 given to make_look for both play buttons.
  const int w = 300, h = 90;
  Layer l = draw_card(w, h, {top, bottom, rim, 36, 3, 1.0f}, 5);
  // The gloss across the upper half.
  const Mask gloss = shape_mask(w, h, [](Vec p) { return sd_box(p, {150, 26}, {128, 14}, 14); });
  for (int y = 12; y < 42; ++y)
    for (int x = 0; x < w; ++x) {
      // The fade takes the white from 0.28 at row 12 through 0.14 at row 27 to almost nothing at
      // row 41, so the pill's lower edge melts into the card.
      const float k = gloss.at(x, y) * 0.28f * (1 - smooth(12, 42, float(y)));
      if (k > 0) l.at(x, y) = over(premultiply({1, 1, 1}, k), l.at(x, y));
    }
  // Centred on y = 45, the button's middle. The 1.5 subtracted below grows the triangle to about
  // 36.5..63.5 across, which still fits the box passed with it; a larger mark needs a larger box.
  const std::vector<Vec> play = {{38, 31}, {62, 45}, {38, 59}};
  const Mask mark =
      shape_mask(w, h, [&](Vec p) { return sd_polygon(p, play) - 1.5f; }, {30, 25, 70, 65});
  // The mark gets a layer of its own because an outline laid under the button's own paint would be
  // hidden by the card.
  Layer icon(w, h);
  paint(icon, mark, {1, 1, 1});
  outline_under(icon, mark, 2, darker(bottom, 0.6f), 0.8f);
  composite(l, icon);
  LetterStyle text = title_style(34, hex(0xFFFFFF), hex(0xF0F4FF));
  text.outline_colour = darker(bottom, 0.65f);
  // Centred at 166 instead of 150 to leave room for the mark: a width of 200 spans 66 to 266, just
  // right of the outlined triangle.
  draw_fitted_text(l, label, 166, 45, 200, text, 0);
  return l;
}

// A round button of the given size with a glossy face.
Layer round_button(int size) {
  Layer l(size, size);
  // The 4 pixels left round the face give the shadow room; at size 80 the radius is 36.
  const float c = float(size) / 2, r = c - 4;
  const Mask face = shape_mask(size, size, [&](Vec p) { return sd_circle(p, {c, c}, r); });
  paint_with(l, face,
             [&](float, float y) { return mix(hex(0x6A8CFF), hex(0x23308A), y / float(size)); });
  // Cutting a circle 2.5 pixels smaller out of the face leaves a thin ring, from 33.5 to 36 at
  // size 80.
  const Mask rim = minus(face, shape_mask(size, size, [&](Vec p) {
                           return sd_circle(p, {c, c}, r - 2.5f);
                         }));
  paint_with(l, rim,
             [&](float, float y) { return mix(hex(0xD8E4FF), hex(0x5060C0), y / float(size)); });
  const Mask gloss = shape_mask(size, size, [&](Vec p) {
    return sd_ellipse(p, {c, c - r * 0.45f}, r * 0.7f, r * 0.38f);
  });
  paint(l, gloss, {1, 1, 1}, 0.18f);
  drop_shadow(l, face, 0, 2, 1.5f, 0.5f);
  return l;
}

// Puts a white icon with a dark outline on a button.
void put_icon(Layer& l, const Mask& icon) {
  // The mask must have the button's size, as both are laid over each other without an offset.
  Layer top(l.width, l.height);
  paint(top, icon, {1, 1, 1});
  outline_under(top, icon, 1.5f, hex(0x101850), 0.8f);
  composite(l, top);
}

Layer sound_button(bool on) {
  Layer l = round_button(80);
  const std::vector<Vec> speaker = {{20, 33}, {29, 33}, {40, 23}, {40, 57}, {29, 47}, {20, 47}};
  Mask icon = shape_mask(80, 80, [&](Vec p) { return sd_polygon(p, speaker) - 0.8f; });
  if (on) {
    // Two sound waves: arcs of rings, cut to a wedge in front of the speaker.
    icon = unioned(icon, shape_mask(80, 80, [](Vec p) {
                     const Vec o{40, 40};
                     // Negative, and so kept, only where the point lies right of o and within
                     // about 43 degrees of level. On the outer ring, (59, 40) gives -18.05 and
                     // stays, while (21, 40) gives +18.05 and is cut.
                     const float wedge = std::fabs(p.y - o.y) - (p.x - o.x) * 0.95f;
                     const float waves = sd_union(sd_ring(sd_circle(p, o, 10), 1.9f),
                                                  sd_ring(sd_circle(p, o, 19), 1.9f));
                     return sd_intersect(waves, wedge);
                   }));
    // The waves are already part of the mask, so speaker and waves share one colour and outline.
    put_icon(l, icon);
  } else {
    put_icon(l, icon);
    const Mask cross = shape_mask(80, 80, [](Vec p) {
      return sd_union(sd_capsule(p, {47, 32}, {61, 48}, 2.6f),
                      sd_capsule(p, {47, 48}, {61, 32}, 2.6f));
    });
    // The cross needs its own layer for its red and its darker outline, and comes after the
    // speaker to lie on top.
    Layer top(80, 80);
    paint(top, cross, hex(0xFF4A3A));
    outline_under(top, cross, 1.5f, hex(0x400808), 0.9f);
    composite(l, top);
  }
  return l;
}

Layer share_button() {
  Layer l = round_button(80);
  const Vec a{29, 40}, b{51, 27}, c{51, 53};
  const Mask icon = shape_mask(80, 80, [&](Vec p) {
    // Joining lines and dots into one distance first makes the outline follow the whole figure,
    // with no dark seams where they meet.
    float d = sd_union(sd_capsule(p, a, b, 2.2f), sd_capsule(p, a, c, 2.2f));
    d = sd_union(d, sd_circle(p, a, 6.5f));
    d = sd_union(d, sd_circle(p, b, 6.5f));
    return sd_union(d, sd_circle(p, c, 6.5f));
  });
  put_icon(l, icon);
  return l;
}

}  // namespace

void add_menu_looks(rt::SpriteBank& bank) {
  add_look(bank, make_look("spr_titulo", 440, 200, 220, 100),
           [](rt::Sprite& s) { add_frame(s, title()); });
  add_look(bank, make_look("spr_btn_play_relax", 300, 90, 150, 45), [](rt::Sprite& s) {
    add_frame(s, play_button("Play relax", hex(0x52E0A0), hex(0x0C7A62), hex(0xC8FFE8)));
  });
  add_look(bank, make_look("spr_btn_play_arcade", 300, 90, 150, 45), [](rt::Sprite& s) {
    add_frame(s, play_button("Play arcade", hex(0xFFB448), hex(0xC8321E), hex(0xFFE8B0)));
  });
  add_look(bank, make_look("spr_btn_musica", 80, 80, 40, 40), [](rt::Sprite& s) {
    // The order fixes the frame numbers: 0 is sound on, 1 is sound off.
    add_frame(s, sound_button(true));
    add_frame(s, sound_button(false));
  });
  add_look(bank, make_look("spr_btn_share", 80, 80, 40, 40),
           [](rt::Sprite& s) { add_frame(s, share_button()); });
}

}  // namespace art
