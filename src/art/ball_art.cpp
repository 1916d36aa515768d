#include "art/ball_art.hpp"

#include <cmath>

#include "art/mask_ops.hpp"
#include "art/palette.hpp"
#include "art/shading.hpp"
#include "art/symbols.hpp"

namespace art {

namespace {

// A raised symbol: light balls get a dark symbol, the others a light one, so that the symbol
// always stands out from its own colour.
void emboss_symbol(Layer& layer, const Mask& symbol, Rgb base, Vec c, float r) {
  const bool light_ball = luminance(base) > 0.5f;
  const Rgb ink = light_ball ? darker(base, 0.62f) : lighter(base, 0.84f);
  const Rgb shade = darker(base, 0.7f);
  Layer top(layer.width, layer.height);
  paint_with(top, symbol, [&](float, float y) {
    // A gentle vertical gradient so that the symbol shares the ball's light.
    const float t = std::clamp((y - (c.y - r * 0.5f)) / r, 0.0f, 1.0f);
    return light_ball ? mix(ink, darker(ink, 0.3f), t) : mix(lighter(ink, 0.5f), ink, t);
  });
  apply_bevel(top, bevel(symbol, 0.9f, {-1, -1.3f}), {1, 1, 1}, shade, light_ball ? 0.3f : 0.55f);
  outline_under(top, symbol, 0.7f, shade, light_ball ? 0.3f : 0.55f);
  if (light_ball) {
    // Pressed into a light ball: its lower edge catches the light.
    paint_under(top, shifted(symbol, 1, 1), lighter(base, 0.7f), 0.9f);
  } else {
    // Standing out of a dark ball: it casts a shadow down and right.
    drop_shadow(top, symbol, 1, 1, 0.7f, 0.7f, darker(base, 0.8f));
  }
  composite(layer, top);
}

// The vertical bomb's mark in a layer of its own: a beam of light through the ball (added as
// light) and the double arrow on top.
struct VerticalMark {
  Mask beam;
  Layer arrow;
};

VerticalMark vertical_mark(int size, Vec c, float r, bool dark_body) {
  const float arrow_size = r * 0.78f;
  const Mask arrow = double_arrow_mask(size, size, c, arrow_size);
  VerticalMark m;
  m.beam = blurred(
      shape_mask(
          size, size,
          [&](Vec p) {
            return sd_intersect(sd_box(p, c, {r * 0.16f, r * 1.2f}), sd_circle(p, c, r - 1.5f));
          }),
      2.5f);
  m.arrow = Layer(size, size);
  paint_with(m.arrow, arrow, [&](float, float y) {
    return mix({1, 1, 0.85f}, vertical_bomb_mark,
               std::clamp(std::fabs(y - c.y) / arrow_size, 0.0f, 1.0f));
  });
  apply_bevel(m.arrow, bevel(arrow, 0.8f, {-1, -1.3f}), {1, 1, 1}, hex(0xB07A00), 0.4f);
  outline_under(m.arrow, arrow, 1.3f, hex(0x241400), 0.9f);
  if (dark_body) halo_under(m.arrow, arrow, hex(0xFF9A20), 2.2f, 0.7f);
  return m;
}

// Where a ball of radius r sits in its own layer.
struct Placement {
  int x0, y0, size;
  Vec c;
};
Placement place(Vec centre, float r) {
  const int x0 = int(std::floor(centre.x - r)) - 3, y0 = int(std::floor(centre.y - r)) - 3;
  return {x0, y0, int(std::ceil(2 * r)) + 7, {centre.x - float(x0), centre.y - float(y0)}};
}

void sphere_of(Layer& ball, int frame, Vec c, float r) {
  SphereLook look;
  if (frame == vertical_bomb_frame) {
    look.ambient = 0.55f;
    look.gloss = 0.35f;
  }
  draw_sphere(ball, c, r, ball_rgb(frame), look);
  // A pale rim just inside the edge and a dark line round it: the rim holds on a dark sky, the
  // line on a light one, so no colour melts into any backdrop.
  const Mask rim = shape_mask(ball.width, ball.height,
                              [&](Vec p) { return sd_ring(sd_circle(p, c, r - 1.1f), 0.7f); });
  paint(ball, rim, lighter(ball_rgb(frame), 0.8f), 0.7f);
  const Mask disc = shape_mask(ball.width, ball.height, [&](Vec p) { return sd_circle(p, c, r); });
  outline_under(ball, disc, 1.3f, hex(0x04060C), 0.9f);
}

}  // namespace

void draw_ball(Layer& layer, int frame, Vec centre, float r, BallMark mark) {
  if (mark == BallMark::vertical_bomb ||
      (mark == BallMark::symbol && frame == vertical_bomb_frame)) {
    const BallPainter painter(r);
    composite(layer, painter.ball(frame, mark), int(std::floor(centre.x - painter.centre().x)),
              int(std::floor(centre.y - painter.centre().y)));
    return;
  }
  // Drawn in a layer of its own, just big enough, so that the masks stay small.
  const Placement at = place(centre, r);
  Layer ball(at.size, at.size);
  sphere_of(ball, frame, at.c, r);
  if (mark == BallMark::symbol)
    emboss_symbol(ball, symbol_mask(frame, at.size, at.size, at.c, r * 0.53f), ball_rgb(frame),
                  at.c, r);
  composite(layer, ball, at.x0, at.y0);
}

BallPainter::BallPainter(float r) : r_(r) {
  const Placement at = place({0, 0}, r);
  size_ = at.size;
  centre_ = at.c;
  const VerticalMark on_colour = vertical_mark(size_, centre_, r, false);
  const VerticalMark on_dark = vertical_mark(size_, centre_, r, true);
  beam_ = on_colour.beam;
  mark_on_colour_ = on_colour.arrow;
  mark_on_dark_ = on_dark.arrow;
}

Layer BallPainter::ball(int frame, BallMark mark) const {
  Layer l(size_, size_);
  sphere_of(l, frame, centre_, r_);
  const bool dark = frame == vertical_bomb_frame;
  if (mark == BallMark::vertical_bomb || (mark == BallMark::symbol && dark)) {
    add_light(l, beam_, vertical_bomb_mark, dark ? 0.6f : 0.35f);
    composite(l, dark ? mark_on_dark_ : mark_on_colour_);
  } else if (mark == BallMark::symbol) {
    emboss_symbol(l, symbol_mask(frame, size_, size_, centre_, r_ * 0.53f), ball_rgb(frame),
                  centre_, r_);
  }
  return l;
}

}  // namespace art
