// The furniture of the play field: launcher, touch zones, limits, timer bar, signs and flashes.
#include <cmath>

#include "art/lettering.hpp"
#include "art/look_kit.hpp"
#include "art/mask_ops.hpp"
#include "art/rng.hpp"
#include "art/shading.hpp"

namespace art {

namespace {

// The launcher seen from the front: a glass socket ringed with light where the shot sits, held
// by two steel claws and a base plate that show round the ball's sides. The launcher is drawn
// over the shot it holds, so the socket is clear in the middle and only tints its edge: the
// held ball shows through at its own colour and symbol.
Layer launcher() {
  const int w = 64, h = 48;
  Layer l(w, h);
  const Vec seat{32, 24};
  const Mask socket = shape_mask(w, h, [&](Vec p) { return sd_circle(p, seat, 22); });
  for_each_covered(l, socket, 1, 0, 0, [&](Rgba& d, float k, int x, int y) {
    const float r = length(Vec{float(x) + 0.5f, float(y) + 0.5f} - seat) / 22;
    const float edge = std::clamp((r - 0.72f) / 0.28f, 0.0f, 1.0f);
    d = over(premultiply(hex(0x0C2038), k * 0.55f * edge * edge), d);
  });
  const Mask claws = shape_mask(w, h, [&](Vec p) {
    const Vec d = p - seat;
    const float ring = sd_ring(sd_circle(p, seat, 27.5f), 3.6f);
    const float wedge = (std::fabs(d.y) - std::fabs(d.x) * 1.1f) / 1.49f;
    const float base = sd_cut(sd_box(p, {32, 43.5f}, {27, 4.5f}, 3), sd_circle(p, seat, 24.2f));
    return sd_union(sd_intersect(ring, wedge), base);
  });
  Layer steel(w, h);
  paint_with(steel, claws, [&](float, float y) {
    const float t = std::clamp(y / 48, 0.0f, 1.0f);
    return mix(mix(hex(0xE8EEF4), hex(0x8494A6), std::min(1.0f, t * 1.6f)), hex(0x36404E),
               std::max(0.0f, t * 2 - 1));
  });
  apply_bevel(steel, bevel(claws, 1.1f, {-1, -1.4f}), {1, 1, 1}, hex(0x1A2028), 0.75f);
  // Lights: a ring round the seat (it shows round a held ball) and a lamp in each claw.
  const Mask ring =
      shape_mask(w, h, [&](Vec p) { return sd_ring(sd_circle(p, seat, 23.4f), 0.9f); });
  glow(steel, ring, hex(0x30C8FF), 1.3f, 1.1f);
  paint(steel, ring, hex(0x9AEFFF), 0.9f);
  for (float x : {3.8f, 60.2f})
    draw_sphere(steel, {x, 24}, 2.4f, hex(0x40D8FF), {0.6f, 1, 0.3f, 0.2f, 0.1f});
  outline_under(steel, claws, 1.0f, hex(0x10141A));
  composite(l, steel);
  return l;
}

// The tutorial's guided column: a glowing strip with a tapping finger's ripple near its foot;
// frame 1 is the press itself. Its arrow points down for the collect (the ball comes down into
// the launcher) or up for the shot.
Layer guided_column(int frame, bool up) {
  const int w = 48, h = 640;
  Layer l(w, h);
  const float pulse = frame == 0 ? 0.75f : 1.0f;
  for (int y = 0; y < h; ++y) {
    const float t = float(y) / float(h);
    for (int x = 0; x < w; ++x) {
      const float edge = std::fabs(float(x) + 0.5f - 24) / 24;
      // Brighter at the sides and towards the bottom, where the tap goes.
      const float a = (0.10f + 0.22f * t * t + 0.35f * std::pow(edge, 6.0f)) * pulse;
      l.at(x, y) = premultiply(mix(hex(0xFFF6C0), hex(0xFFD040), edge), std::min(1.0f, a));
    }
  }
  // An arrow over a ripple ring: "tap here". The shot's arrow rises on the press.
  const float ay = frame == 0 ? 548 : (up ? 540 : 556);
  std::vector<Vec> arrow = {{17, ay},      {31, ay},     {31, ay + 22}, {39, ay + 22},
                            {24, ay + 38}, {9, ay + 22}, {17, ay + 22}};
  if (up)
    for (Vec& v : arrow)
      v.y = 2 * ay + 38 - v.y;
  const Mask arrow_mask = shape_mask(w, h, [&](Vec p) { return sd_polygon(p, arrow); },
                                     {0, int(ay) - 4, w, int(ay) + 44});
  const float ring_r = frame == 0 ? 9.0f : 15.0f;
  const Mask ring = shape_mask(w, h,
                               [&](Vec p) {
                                 return sd_ring(sd_circle(p, {24, 612}, ring_r), 1.6f);
                               },
                               {0, 590, w, 636});
  Layer marks(w, h);
  paint(marks, ring, {1, 1, 1}, frame == 0 ? 0.9f : 0.6f);
  paint_with(marks, arrow_mask, [&](float, float y) {
    const float t = (y - ay) / 38;  // from the arrow's tail to its point
    return mix({1, 1, 1}, hex(0xFFE070), up ? 1 - t : t);
  });
  outline_under(marks, arrow_mask, 1.5f, hex(0x6A4000), 0.9f);
  halo_under(marks, unioned(arrow_mask, ring), hex(0xFFC020), 3, 0.5f);
  composite(l, marks);
  return l;
}

// The bottom limit: a thin glowing red dashed line.
Layer danger_line() {
  Layer l(480, 4);
  for (int x = 0; x < 480; ++x) {
    const float phase = std::fmod(float(x), 20.0f);
    const float dash = std::clamp(std::min(phase, 13.0f - phase) + 0.5f, 0.0f, 1.0f);
    static constexpr float rows[4] = {0.35f, 1.0f, 1.0f, 0.35f};
    for (int y = 0; y < 4; ++y) {
      const float a = rows[y] * (0.25f + 0.75f * dash);
      const Rgb c = (y == 1 || y == 2) && dash > 0.5f ? hex(0xFF6A5A) : hex(0xE01010);
      l.at(x, y) = premultiply(c, a);
    }
  }
  return l;
}

// The timer bar: a rounded, glossy gauge from green to yellow.
Layer timer_bar() {
  const int w = 454, h = 12;
  Layer l(w, h);
  const Mask m = shape_mask(w, h, [&](Vec p) { return sd_box(p, {227, 6}, {226.5f, 5.5f}, 5.5f); });
  paint_with(l, m, [&](float x, float y) {
    const Rgb c = mix(hex(0x2EC84A), hex(0xFFE02A), x / float(w));
    const float t = y / float(h);
    return t < 0.45f ? lighter(c, 0.45f * (1 - t / 0.45f)) : darker(c, 0.35f * (t - 0.45f) / 0.55f);
  });
  const Mask shine = shape_mask(w, h, [&](Vec p) {
    return sd_box(p, {227, 3.2f}, {220, 1.3f}, 1.3f);
  });
  paint(l, shine, {1, 1, 1}, 0.55f);
  const Mask rim = minus(m, shape_mask(w, h, [&](Vec p) {
                           return sd_box(p, {227, 6}, {225.5f, 4.5f}, 4.5f);
                         }));
  paint(l, rim, hex(0x1E4A20), 0.7f);
  return l;
}

Layer hurry_up() {
  Layer l(300, 80);
  LetterStyle s;
  s.size = 56;
  s.top = hex(0xFFE060);
  s.bottom = hex(0xF02A10);
  s.bold = 1.4f;
  s.outline = 3.2f;
  s.outline_colour = hex(0x4A0600);
  s.shadow = 3;
  s.glow = 4;
  s.glow_colour = hex(0xFFA040);
  s.glow_alpha = 0.55f;
  s.bevel = 0.5f;
  s.gloss = 0.25f;
  draw_text(l, "HURRY UP!", 150, 40, s);
  return l;
}

// The bonus row: ten light golden frames, one per cell, in the gold of the bonus count; faint
// inside, so the field and the numbers under them still read.
Layer bonus_row() {
  const int w = 480, h = 48;
  Layer l(w, h);
  for (int k = 0; k < 10; ++k) {
    const Vec c{24.0f + 48.0f * float(k), 24};
    const Bounds b{int(c.x) - 24, 0, int(c.x) + 24, h};
    const Mask frame = shape_mask(
        w, h,
        [&](Vec p) {
          return sd_ring(sd_box(p, c, {18, 18}, 6), 1.1f);
        },
        b);
    const Mask inner = shape_mask(
        w, h,
        [&](Vec p) {
          return sd_box(p, c, {16.5f, 16.5f}, 5);
        },
        b);
    paint(l, inner, hex(0xFFD060), 0.12f);
    paint_with(
        l, frame,
        [&](float x, float y) {
          return mix(hex(0xFFF4B0), hex(0xFFAA18),
                     std::clamp((x - c.x + y - c.y + 19) / 38, 0.0f, 1.0f));
        },
        0.8f);
  }
  halo_under(l, alpha_of(l), hex(0xFFB020), 2, 0.35f);
  return l;
}

// The screen flash: white, strongest in the middle of the screen.
rt::Image flash() {
  rt::Image l(480, 854);
  for (int y = 0; y < 854; ++y)
    for (int x = 0; x < 480; ++x) {
      const float dx = (float(x) - 240) / 300, dy = (float(y) - 427) / 480;
      const float r2 = dx * dx + dy * dy;
      l.at(x, y) = to_pixel(premultiply({1, 1, 1}, 0.45f + 0.55f / (1 + 2.5f * r2)));
    }
  return l;
}

// The thunder flash: pale blue-white light with faint forks of lightning.
rt::Image thunder() {
  const int w = 480, h = 854, s = 2;  // the forks are drawn at half size and blurred
  Mask forks(w / s, h / s);
  ArtRandom rng(913);
  // Three forks from the top, each throwing off a few shorter branches.
  auto fork = [&](Vec from, float length, float lean, float width) {
    std::vector<Vec> line{from};
    while (line.back().y < from.y + length) {
      const Vec last = line.back();
      line.push_back({last.x + lean + rng.range(-9, 9), last.y + rng.range(6, 12)});
    }
    stroke_polyline(forks, line, width);
    return line;
  };
  for (int f = 0; f < 3; ++f) {
    // One draw a statement, so that every compiler draws in the same order.
    const float length = rng.range(180, 300);
    const float x = rng.range(25, 70) + float(f) * 75;
    const std::vector<Vec> trunk = fork({x, -4}, length, 0, 0.6f);
    for (int b = 0; b < 3; ++b) {
      const Vec at = trunk[std::size_t(rng.range(2, float(trunk.size()) - 1))];
      const float lean = rng.unit() < 0.5f ? -3.0f : 3.0f;
      const float branch = rng.range(30, 70);
      fork(at, branch, lean, 0.4f);
    }
  }
  const Mask soft = blurred(forks, 2.5f);
  rt::Image l(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float bolt =
          std::min(1.0f, 0.7f * forks.at(x / s, y / s) + soft.at(x / s, y / s) * 1.2f);
      const float base = 0.62f + 0.25f * (1 - float(y) / float(h));
      const Rgb c = mix(hex(0xC8DCFF), {1, 1, 1}, bolt);
      l.at(x, y) = to_pixel(premultiply(c, std::min(1.0f, base + 0.38f * bolt)));
    }
  return l;
}

// A rain drop: a thin streak leaning the way the rain falls, fading at its top.
Layer rain_drop() {
  Layer l(4, 24);
  const Mask m = shape_mask(4, 24, [](Vec p) {
    return sd_capsule(p, {3.1f, 1.2f}, {1.0f, 22.6f}, 0.7f);
  });
  paint_with(
      l, m, [](float, float) { return hex(0xBFDCFF); }, 1);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 4; ++x)
      l.at(x, y) = l.at(x, y) * (0.15f + 0.5f * float(y) / 23);
  return l;
}

// The new-item sparkle: a four-pointed star with fainter diagonal rays.
Layer sparkle() {
  Layer l(64, 64);
  const Vec c{32, 32};
  const auto big = star_points(c, 30, 4.5f, 4, 90);
  const auto small = star_points(c, 15, 3, 4, 45);
  const Mask rays = shape_mask(64, 64, [&](Vec p) { return sd_polygon(p, big); });
  const Mask diag = shape_mask(64, 64, [&](Vec p) { return sd_polygon(p, small); });
  glow(l, unioned(rays, diag), hex(0xFFE880), 4, 1.0f);
  paint(l, diag, hex(0xFFF4C0), 0.8f);
  paint_with(l, rays, [&](float x, float y) {
    return mix({1, 1, 1}, hex(0xFFE060), std::min(1.0f, length(Vec{x, y} - c) / 28));
  });
  paint(l, blurred(shape_mask(64, 64, [&](Vec p) { return sd_circle(p, c, 4); }), 1.5f), {1, 1, 1});
  return l;
}

}  // namespace

void add_field_looks(rt::SpriteBank& bank) {
  rt::Sprite player = make_look("spr_player", 64, 48, 32, 24);
  player.box = {8, 0, 56, 48};
  add_look(bank, std::move(player), [](rt::Sprite& s) { add_frame(s, launcher()); });

  // The touch zones and the top limit are never seen; only their boxes matter.
  bank.add(make_look("spr_tactil", 48, 854, 0, 0));
  bank.add(make_look("spr_limite_arriba", 480, 1000, 0, 1000));
  bank.add(make_look("spr_noone", 1, 1, 0, 0));

  for (const bool up : {false, true}) {
    add_look(bank, make_look(up ? "spr_tactil_help_arriba" : "spr_tactil_help", 48, 640, 0, 0),
             [up](rt::Sprite& s) {
               add_frame(s, guided_column(0, up));
               add_frame(s, guided_column(1, up));
             });
  }

  struct Single {
    const char* name;
    int w, h;
    double ox, oy;
    Layer (*draw)();
  };
  static const Single singles[] = {
      {"spr_limite_bajo", 480, 4, 0, 0, danger_line},
      {"spr_barra", 454, 12, 0, 0, timer_bar},
      {"spr_cartel_hurry_up", 300, 80, 150, 40, hurry_up},
      {"spr_cuadrados_bonus", 480, 48, 240, 24, bonus_row},
      {"spr_lluvia", 4, 24, 0, 0, rain_drop},
      {"spr_rayo_new_item", 64, 64, 32, 32, sparkle},
  };
  for (const Single& s : singles) {
    add_look(bank, make_look(s.name, s.w, s.h, s.ox, s.oy),
             [draw = s.draw](rt::Sprite& sprite) { add_frame(sprite, draw()); });
  }
  add_look(bank, make_look("spr_fondo_explosion", 480, 854, 0, 0),
           [](rt::Sprite& s) { add_frame(s, flash()); });
  add_look(bank, make_look("spr_relampago", 480, 854, 0, 0),
           [](rt::Sprite& s) { add_frame(s, thunder()); });
}

}  // namespace art
