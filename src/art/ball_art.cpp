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

void vertical_mark(Layer& layer, Vec c, float r, bool dark_body) {
  const float size = r * 0.78f;
  const Mask arrow = double_arrow_mask(layer.width, layer.height, c, size);
  // A faint vertical beam through the ball: the way the blast will go.
  const Mask beam = shape_mask(layer.width, layer.height, [&](Vec p) {
    return sd_intersect(sd_box(p, c, {r * 0.16f, r * 1.2f}), sd_circle(p, c, r - 1.5f));
  });
  glow(layer, beam, vertical_bomb_mark, 2.5f, dark_body ? 0.6f : 0.35f);
  Layer top(layer.width, layer.height);
  paint_with(top, arrow, [&](float, float y) {
    return mix({1, 1, 0.85f}, vertical_bomb_mark,
               std::clamp(std::fabs(y - c.y) / size, 0.0f, 1.0f));
  });
  apply_bevel(top, bevel(arrow, 0.8f, {-1, -1.3f}), {1, 1, 1}, hex(0xB07A00), 0.4f);
  outline_under(top, arrow, 1.3f, hex(0x241400), 0.9f);
  if (dark_body) halo_under(top, arrow, hex(0xFF9A20), 2.2f, 0.7f);
  composite(layer, top);
}

}  // namespace

void draw_ball(Layer& layer, int frame, Vec centre, float r, BallMark mark) {
  // Drawn in a layer of its own, just big enough, so that the masks stay small.
  const int x0 = int(std::floor(centre.x - r)) - 3, y0 = int(std::floor(centre.y - r)) - 3;
  const int size = int(std::ceil(2 * r)) + 7;
  Layer ball(size, size);
  const Vec c{centre.x - float(x0), centre.y - float(y0)};
  const Rgb base = ball_rgb(frame);
  const bool bomb_body = frame == vertical_bomb_frame;
  SphereLook look;
  if (bomb_body) {
    look.ambient = 0.55f;
    look.gloss = 0.35f;
  }
  draw_sphere(ball, c, r, base, look);
  if (mark == BallMark::vertical_bomb || (mark == BallMark::symbol && bomb_body)) {
    vertical_mark(ball, c, r, bomb_body);
  } else if (mark == BallMark::symbol) {
    emboss_symbol(ball, symbol_mask(frame, size, size, c, r * 0.53f), base, c, r);
  }
  composite(layer, ball, x0, y0);
}

}  // namespace art
