// The ball and the looks that carry a ball's colour: vertical bombs, trails and debris.
#include <cmath>

#include "art/ball_art.hpp"
#include "art/look_kit.hpp"
#include "art/mask_ops.hpp"
#include "art/palette.hpp"
#include "art/shading.hpp"

namespace art {

namespace {

constexpr int piece = 48;
constexpr Vec piece_centre{24, 24};
// In a 48-pixel cell this leaves 1.5 pixels clear on each side of the ball.
constexpr float ball_radius = 22.5f;

// A trail in frame k's colour, densest at the end that touches the piece (bottom when
// dense_at_bottom) and fading to nothing at the other.
Layer trail(int k, bool dense_at_bottom) {
  const bool bomb = k == vertical_bomb_frame;
  const Rgb edge = bomb ? hex(0xFF8A1E) : ball_rgb(k);
  const Rgb core = bomb ? vertical_bomb_mark : lighter(ball_rgb(k), 0.55f);
  Layer out(piece, piece);
  // The fade and the width both read this, so flipping it turns the whole trail over. At y = 36 it
  // gives 0.75 when dense at the bottom and 0.25 otherwise.
  auto along = [&](float y) {  // 0 at the faded end, 1 where it meets the piece
    const float t = std::clamp(y / float(piece), 0.0f, 1.0f);
    return dense_at_bottom ? t : 1 - t;
  };
  auto streak = [&](float half_at_piece, float half_far) {
    return shape_mask(piece, piece, [&](Vec p) {
      const float t = along(p.y);
      // The square keeps the streak narrow for most of its length and flares it near the piece:
      // streak(16, 9) is 10.75 wide to each side at the halfway point, not 12.5.
      const float half = half_far + (half_at_piece - half_far) * t * t;
      return std::fabs(p.x - 24) - half;
    });
  };
  const Mask outer = blurred(streak(16, 9), 2.0f);
  const Mask inner = blurred(streak(7, 3), 1.5f);
  // The wide edge colour goes down first, so that the narrower core lies over it.
  paint_with(out, outer, [&](float, float) { return edge; });
  paint_with(
      out, inner, [&](float, float) { return core; }, 0.8f);
  // Fade along the length.
  for (int y = 0; y < piece; ++y) {
    const float t = along(float(y) + 0.5f);
    // Tops out just under 0.9, so even the dense end lets a little of the field through; halfway
    // along it is about 0.3.
    const float k2 = std::pow(t, 1.6f) * 0.9f;
    for (int x = 0; x < piece; ++x)
      out.at(x, y) = out.at(x, y) * k2;
  }
  return out;
}

// A shard of a broken ball: an irregular, lit wedge.
Layer shard(int k) {
  const bool bomb = k == vertical_bomb_frame;
  const Rgb base = ball_rgb(k);
  const std::vector<Vec> v = {{3, 5}, {9, 1.5f}, {14.5f, 6}, {12, 13.5f}, {5, 14}, {1.5f, 9}};
  const Mask m = shape_mask(16, 16, [&](Vec p) { return sd_polygon(p, v); });
  Layer out(16, 16);
  paint_with(out, m, [&](float x, float y) {
    // Light falls from the upper left: full up to x + y = 4.4, about 0.47 at the middle (8, 8),
    // and none from 26.4 on.
    const float lit = std::clamp(1.2f - (x + y) / 22.0f, 0.0f, 1.0f);
    return mix(darker(base, 0.45f), lighter(base, 0.5f), lit);
  });
  apply_bevel(out, bevel(m, 0.8f, {-1, -1}), {1, 1, 1}, darker(base, 0.6f), 0.6f);
  // The mark is painted after the bevel, so the bevel's light and shade don't tint it.
  if (bomb)
    paint(out,
          shape_mask(16, 16,
                     [](Vec p) {
                       return sd_capsule(p, {8, 4}, {8, 12}, 1.2f);
                     }),
          vertical_bomb_mark);
  return out;
}

}  // namespace

void add_ball_looks(rt::SpriteBank& bank) {
  // Both ball looks hold this one painter, so whichever is drawn first builds it and the other
  // reuses it.
  const auto painter = made_once<BallPainter>([] { return BallPainter(ball_radius); });
  auto ball = [painter](int k, BallMark mark) {
    const BallPainter& p = painter->get();
    Layer l(piece, piece);
    // Lines the painter's centre up with the cell's; the offset is cut to whole pixels.
    composite(l, p.ball(k, mark), int(piece_centre.x - p.centre().x),
              int(piece_centre.y - p.centre().y));
    return l;
  };
  add_look(bank, make_look("spr_bola", piece, piece, 24, 24), [ball](rt::Sprite& s) {
    // The frame number is the k passed to ball(), and the bound is inclusive so that the vertical
    // bomb gets its own frame.
    for (int k = 0; k <= vertical_bomb_frame; ++k)
      add_frame(s, ball(k, BallMark::symbol));
  });
  add_look(bank, make_look("spr_bomba_vertical", piece, piece, 24, 24), [ball](rt::Sprite& s) {
    for (int k = 0; k < ball_colours; ++k)
      add_frame(s, ball(k, BallMark::vertical_bomb));
  });
  for (const bool dense_at_bottom : {true, false}) {
    // The flag is captured by value because the drawing runs after this loop has ended.
    add_look(
        bank,
        make_look(dense_at_bottom ? "spr_estela_arriba" : "spr_estela_abajo", piece, piece, 24, 24),
        [dense_at_bottom](rt::Sprite& s) {
          for (int k = 0; k <= vertical_bomb_frame; ++k)
            add_frame(s, trail(k, dense_at_bottom));
        });
  }
  add_look(bank, make_look("spr_trozo_bola", 16, 16, 8, 8), [](rt::Sprite& s) {
    for (int k = 0; k <= vertical_bomb_frame; ++k)
      add_frame(s, shard(k));
  });
}

}  // namespace art
