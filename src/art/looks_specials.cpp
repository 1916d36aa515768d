// The special pieces: bomb, rock, shuffle, time, hyper speed, spring, wormholes, laser bases and
// the multi-lightning orb.
#include <cmath>

#include "art/look_kit.hpp"
#include "art/mask_ops.hpp"
#include "art/noise.hpp"
#include "art/rng.hpp"
#include "art/shading.hpp"

namespace art {

namespace {

constexpr int piece = 48;
constexpr Vec centre{24, 24};

rt::Sprite piece_look(const char* name) {
  return make_look(name, piece, piece, 24, 24);
}

Mask disc(Vec c, float r) {
  return shape_mask(piece, piece, [&](Vec p) { return sd_circle(p, c, r); });
}

// A spark: a star of light with a hot centre, for fuses and sparkles.
void spark(Layer& l, Vec c, float size, float turn, Rgb colour) {
  const auto rays = star_points(c, size, size * 0.22f, 4, turn);
  const Mask m = shape_mask(
      l.width, l.height, [&](Vec p) { return sd_polygon(p, rays); }, around(c, size));
  glow(l, m, colour, size * 0.35f, 1.6f);
  paint(l, m, lighter(colour, 0.6f));
  paint(l, shape_mask(l.width, l.height, [&](Vec p) { return sd_circle(p, c, size * 0.22f); }),
        {1, 1, 1});
}

// The bomb: a black iron ball with a brass collar and a burning fuse.
Layer bomb(int frame) {
  Layer l(piece, piece);
  const Vec body{21, 28};
  draw_sphere(l, body, 18, hex(0x2C2C34), {0.45f, 1.0f, 0.45f, 0.3f, 0.3f});
  // The collar, turned towards the fuse.
  const Vec neck = polar(body, 16, 48);
  const Mask collar = shape_mask(piece, piece, [&](Vec p) {
    return sd_box(rotate(p, neck, -42), neck, {5.5f, 3.5f}, 1.2f);
  });
  paint_with(l, collar, [&](float x, float y) {
    return mix(hex(0xF0C860), hex(0x8A5A18),
               std::clamp((x - neck.x + y - neck.y + 6) / 12, 0.0f, 1.0f));
  });
  // The fuse: a curling cord with the burning end at its tip.
  std::vector<Vec> cord;
  for (int i = 0; i <= 12; ++i) {
    const float t = float(i) / 12;
    cord.push_back({neck.x + 1.5f + 6 * t, neck.y - 2 - 7 * t + 2.5f * std::sin(t * 3.2f)});
  }
  const Vec tip = cord.back();
  Mask fuse(piece, piece);
  stroke_polyline(fuse, cord, 1.6f);
  paint(l, fuse, hex(0xC8A070));
  apply_bevel(l, bevel(fuse, 0.6f, {-1, -1}), {1, 0.95f, 0.8f}, hex(0x4A3218), 0.6f);
  // The spark changes size and turn every frame so that it flickers.
  static constexpr float sizes[4] = {10.0f, 7.0f, 11.0f, 8.0f};
  static constexpr float turns[4] = {0, 25, 10, 38};
  spark(l, tip, sizes[frame], turns[frame], hex(0xFFB030));
  ArtRandom rng(71u + unsigned(frame));
  for (int i = 0; i < 3; ++i) {
    // One draw a statement, so that every compiler draws in the same order.
    const float turn = rng.range(0, 360);
    const float distance = rng.range(5, 9);
    const Vec p = polar(tip, distance, turn);
    spark(l, p, rng.range(1.5f, 2.8f), 0, hex(0xFFD060));
  }
  return l;
}

// A rock: a lumpy outline broken into flat facets, each turned its own way to the light, with
// grain, cracks and (for layered stone) bands.
struct RockLook {
  Rgb light, dark;
  int facets;    // how many flat faces
  float grain;   // how coarse the surface texture is
  float cracks;  // how many dark cracks
  float strata;  // layered bands
  unsigned seed;
};

Layer rock(const RockLook& look) {
  ArtRandom rng(look.seed);
  const Vec middle{24, 25};
  std::vector<Vec> outline;
  outline.reserve(11);
  // One draw a statement, so that every compiler draws in the same order.
  for (int i = 0; i < 11; ++i) {
    const float wobble = rng.range(-8, 8);
    const float radius = rng.range(19, 23);
    outline.push_back(polar(middle, radius, float(i) * 360.0f / 11 + wobble));
  }
  const Mask m = shape_mask(piece, piece, [&](Vec p) { return sd_polygon(p, outline) + 0.5f; });
  // Facets: the cells nearest to a few points, each with its own brightness; the ones facing
  // up and left are lit.
  struct Facet {
    Vec at;
    float lit;
  };
  std::vector<Facet> facets;
  for (int i = 0; i < look.facets; ++i) {
    Vec at = middle;
    if (i > 0) {
      const float turn = rng.range(0, 360);
      const float distance = rng.range(8, 17);
      at = polar(middle, distance, turn);
    }
    const Vec towards = at - middle;
    const float facing =
        i == 0 ? 0.6f : std::clamp(0.55f - (towards.x + towards.y) / 34, 0.05f, 1.0f);
    facets.push_back({at, std::clamp(facing + rng.range(-0.12f, 0.12f), 0.0f, 1.0f)});
  }
  const Mask texture = noise_field(piece, piece, 7 * look.grain, 3, int(look.seed), 2);
  Layer l(piece, piece);
  paint_with(l, m, [&](float x, float y) {
    // The nearest facet, and how close the second nearest is (a crease between them).
    float best = 1e9f, second = 1e9f, lit = 0;
    for (const Facet& f : facets) {
      const float d = length(Vec{x, y} - f.at);
      if (d < best) {
        second = best;
        best = d;
        lit = f.lit;
      } else if (d < second) {
        second = d;
      }
    }
    const float crease = std::clamp(1 - (second - best) / 1.6f, 0.0f, 1.0f);
    const float n = texture.at(int(x), int(y));
    float band = 0;
    if (look.strata > 0) band = 0.1f * look.strata * std::sin((y + x * 0.35f + n * 5) * 0.9f);
    const float shade = std::clamp(lit + n * 0.16f + band - crease * 0.18f, 0.0f, 1.0f);
    return mix(look.dark, look.light, shade);
  });
  apply_bevel(l, bevel(m, 1.8f, {-1, -1.2f}), lighter(look.light, 0.5f), darker(look.dark, 0.6f),
              0.75f);
  // Cracks: short dark jagged strokes with a light lip below.
  const int cracks = int(look.cracks);
  for (int c = 0; c < cracks; ++c) {
    std::vector<Vec> line{{rng.range(14, 34), rng.range(14, 34)}};
    float heading = rng.range(0, 360);
    for (int i = 0; i < 3; ++i) {
      heading += rng.range(-50, 50);
      line.push_back(polar(line.back(), rng.range(3, 5), heading));
    }
    Mask crack(piece, piece);
    stroke_polyline(crack, line, 0.5f);
    crack = multiplied(crack, m);
    paint(l, shifted(crack, 1, 1), lighter(look.light, 0.3f), 0.45f);
    paint(l, crack, darker(look.dark, 0.55f), 0.85f);
  }
  outline_under(l, m, 1.0f, darker(look.dark, 0.65f), 0.85f);
  return l;
}

// The shuffle piece's two white arcs, each ending in an arrowhead, chasing each other round
// the centre; the same on every frame.
Layer shuffle_arrows() {
  Mask arrows(piece, piece);
  for (int half = 0; half < 2; ++half) {
    const float a0 = 200.0f + 180.0f * float(half);
    std::vector<Vec> arc;
    for (int i = 0; i <= 10; ++i)
      arc.push_back(polar(centre, 10, a0 - 110.0f * float(i) / 10));
    const Vec end = arc.back();
    const float heading = a0 - 110 - 90;
    const std::vector<Vec> head = {polar(end, 5.5f, heading), polar(end, 4.5f, heading + 120),
                                   polar(end, 4.5f, heading - 120)};
    stroke_polyline(arrows, arc, 2.0f);
    add_shape(
        arrows, [&](Vec p) { return sd_polygon(p, head); }, around(end, 6));
  }
  Layer top(piece, piece);
  paint(top, arrows, {1, 1, 1});
  apply_bevel(top, bevel(arrows, 0.8f, {-1, -1}), {1, 1, 1}, hex(0x505070), 0.4f);
  outline_under(top, arrows, 1.2f, hex(0x302040), 0.85f);
  return top;
}

// The shuffle piece: a rainbow swirl turning through its frames, under the arrows.
Layer shuffle(int frame, const Layer& arrows) {
  Layer l(piece, piece);
  const float turn = float(frame) / 8.0f;
  draw_sphere_with(l, centre, 22,
                   [&](float nx, float ny) {
                     const float angle = std::atan2(ny, nx) / 6.2832f;
                     const float r = std::sqrt(nx * nx + ny * ny);
                     return hsv(angle + r * 0.55f + turn, 0.72f, 1.0f);
                   },
                   {0.45f, 0.8f, 0.45f, 0.2f, 0.3f});
  composite(l, arrows);
  return l;
}

// The time piece: an icy clock with frost on its rim.
Layer clock_piece() {
  Layer l(piece, piece);
  draw_sphere(l, centre, 22.5f, hex(0x58B8F0), {0.5f, 0.9f, 0.4f, 0.3f, 0.3f});
  const Mask face = disc(centre, 15);
  paint_with(l, face, [&](float x, float y) {
    return mix(hex(0xFFFFFF), hex(0xBFE6FA), std::clamp((x + y - 28) / 40, 0.0f, 1.0f));
  });
  paint_under(l, disc(centre, 16.6f), hex(0x1B5E8C));
  Mask marks(piece, piece);
  for (int h = 0; h < 12; ++h) {
    const float len = h % 3 == 0 ? 4.0f : 2.2f;
    const Vec a = polar(centre, 13, float(h) * 30), b = polar(centre, 13 - len, float(h) * 30);
    marks = unioned(marks, shape_mask(piece, piece, [&](Vec p) {
                      return sd_capsule(p, a, b, h % 3 == 0 ? 1.0f : 0.6f);
                    }));
  }
  paint(l, marks, hex(0x1B4A70));
  const Mask hands = shape_mask(piece, piece, [&](Vec p) {
    return sd_union(sd_capsule(p, centre, polar(centre, 8, 150), 1.5f),
                    sd_capsule(p, centre, polar(centre, 11.5f, 60), 1.1f));
  });
  paint(l, hands, hex(0x123450));
  paint(l, disc(centre, 2), hex(0xE04040));
  // Frost: small icy sparkles on the rim.
  const Vec flakes[3] = {{9, 12}, {39, 36}, {36, 8}};
  for (int i = 0; i < 3; ++i)
    spark(l, flakes[i], i == 0 ? 5.5f : 4.0f, 45, hex(0xCFF4FF));
  return l;
}

// Hyper speed: a red rounded tile with fast-forward chevrons and speed lines.
Layer hyper_speed() {
  Layer l(piece, piece);
  const Mask tile = shape_mask(piece, piece, [&](Vec p) {
    return sd_box(p, centre, {21.5f, 21.5f}, 8);
  });
  paint_with(l, tile, [&](float x, float y) {
    const float t = std::clamp((y - 3) / 42, 0.0f, 1.0f);
    return mix(hex(0xFF5A4A), hex(0x9A0E12), t) + hex(0x202020) * std::max(0.0f, 1 - x / 20) * 0.3f;
  });
  apply_bevel(l, bevel(tile, 2.0f, {-1, -1.2f}), hex(0xFFD0C0), hex(0x4A0006), 0.8f);
  // The gloss across the upper half.
  const Mask gloss = shape_mask(piece, piece, [&](Vec p) {
    return sd_ellipse(p, {24, 13}, 17, 8);
  });
  paint_with(
      l, gloss,
      [](float, float y) { return lighter(hex(0xFF8070), std::clamp((20 - y) / 14, 0.0f, 1.0f)); },
      0.45f);
  Mask chevrons(piece, piece);
  for (int i = 0; i < 2; ++i) {
    const float x = 15 + 11 * float(i);
    const std::vector<Vec> v = {{x, 13},     {x + 11, 24}, {x, 35},
                                {x - 5, 35}, {x + 6, 24},  {x - 5, 13}};
    chevrons = unioned(chevrons, shape_mask(piece, piece, [&](Vec p) { return sd_polygon(p, v); }));
  }
  Layer top(piece, piece);
  paint_with(top, chevrons, [](float, float y) {
    return mix({1, 1, 1}, hex(0xFFE0B0), (y - 13) / 22);
  });
  outline_under(top, chevrons, 1.3f, hex(0x500008), 0.9f);
  const Mask lines = shape_mask(piece, piece, [&](Vec p) {
    return sd_union(sd_capsule(p, {6, 18}, {10, 18}, 0.9f), sd_capsule(p, {5, 30}, {10, 30}, 0.9f));
  });
  paint(top, lines, {1, 1, 1}, 0.75f);
  composite(l, top);
  return l;
}

// The spring: a steel coil between two plates.
Layer spring() {
  Layer l(piece, piece);
  const float turns = 3.5f, top = 12, bottom = 36, radius_x = 14.5f, radius_y = 3.6f;
  struct Segment {
    Vec a, b;
    float shade;
    bool front;
  };
  std::vector<Segment> segments;
  const int n = 90;
  auto at = [&](float t) {
    const float angle = t * turns * 6.2832f;
    return Vec{24 + radius_x * std::cos(angle),
               top + (bottom - top) * t + radius_y * std::sin(angle)};
  };
  for (int i = 0; i < n; ++i) {
    const float t0 = float(i) / n, t1 = float(i + 1) / n;
    const float angle = (t0 + t1) * 0.5f * turns * 6.2832f;
    segments.push_back(
        {at(t0), at(t1), 0.55f + 0.45f * std::cos(angle + 0.8f), std::sin(angle) > 0});
  }
  // Back strands first, darker; then the front ones, lit along the wire's round top.
  for (int pass = 0; pass < 2; ++pass) {
    Layer wire(piece, piece);
    for (int y = 0; y < piece; ++y)
      for (int x = 0; x < piece; ++x) {
        const Vec p{float(x) + 0.5f, float(y) + 0.5f};
        float best = 1e9f, shade = 0, across = 0;
        for (const Segment& s : segments) {
          if (s.front != (pass == 1)) continue;
          const float d = sd_capsule(p, s.a, s.b, 0);
          if (d < best) {
            best = d;
            shade = s.shade;
            across = (p.y - (s.a.y + s.b.y) * 0.5f) / 1.9f;
          }
        }
        const float k = coverage(best - 1.9f);
        if (k <= 0) continue;
        // Round wire: a bright line along its upper side, dark below.
        const float tube = std::clamp(1 - std::fabs(across + 0.4f), 0.0f, 1.0f);
        const Rgb c = pass == 1 ? mix(hex(0x46525E), hex(0xF6FAFF),
                                      std::clamp(tube * tube * (0.7f + 0.3f * shade), 0.0f, 1.0f))
                                : mix(hex(0x1C232A), hex(0x66727E), tube);
        wire.at(x, y) = over(premultiply(c, k), wire.at(x, y));
      }
    outline_under(wire, alpha_of(wire), 0.6f, hex(0x1A2028), 0.8f);
    composite(l, wire);
  }
  // The plates it stands on and pushes with.
  for (float py : {top - 4, bottom + 4}) {
    const Mask plate = shape_mask(piece, piece, [&](Vec p) {
      return sd_box(p, {24, py}, {19, 3.2f}, 1.8f);
    });
    Layer pl(piece, piece);
    paint_with(pl, plate,
               [&](float, float y) { return mix(hex(0xF4C870), hex(0x9A5A10), (y - py + 3) / 6); });
    outline_under(pl, plate, 0.8f, hex(0x3A2000));
    if (py < 20) {
      composite(pl, l);
      l = pl;
    } else {
      composite(l, pl);
    }
  }
  return l;
}

// A wormhole end: a purple vortex. The entry turns inwards (frame by frame); the exit spins the
// other way and glows at its heart.
Layer vortex(int frame, bool exit) {
  Layer l(piece, piece);
  const int arms = 3;
  const float turn = float(frame) * (360.0f / arms / 8.0f) * 3.14159f / 180.0f;
  const float twist = exit ? -3.2f : 3.2f;
  for (int y = 0; y < piece; ++y)
    for (int x = 0; x < piece; ++x) {
      const float dx = float(x) + 0.5f - 24, dy = float(y) + 0.5f - 24;
      const float r = std::sqrt(dx * dx + dy * dy) / 22.5f;
      if (r >= 1.05f) continue;
      const float angle = std::atan2(dy, dx);
      const float arm =
          0.5f + 0.5f * std::cos(float(arms) * (angle + turn) + twist * std::log(r + 0.05f) * 2.2f);
      const float depth = std::clamp(r * 1.25f, 0.0f, 1.0f);
      Rgb c = exit ? mix(hex(0xFFF0FF), hex(0x7A2AC8), std::sqrt(depth))
                   : mix(hex(0x0A0014), hex(0x8A3AE0), depth);
      c = mix(c, exit ? hex(0xF0A0FF) : hex(0xE080FF), arm * depth * 0.75f);
      // The rim fades out: a vortex has no hard edge.
      const float alpha = std::clamp((1.02f - r) / 0.18f, 0.0f, 1.0f);
      l.at(x, y) = premultiply(c, alpha);
    }
  const Mask ring = disc(centre, 21);
  glow(l,
       shape_mask(piece, piece, [&](Vec p) { return sd_ring(sd_circle(p, centre, 19.5f), 1.2f); }),
       exit ? hex(0xFFB0FF) : hex(0xC070FF), 1.6f, 0.5f);
  (void)ring;
  return l;
}

// A laser base: a steel housing with a red lens facing the other base.
Layer laser_base(bool facing_right) {
  Layer l(piece, piece);
  auto mirror = [&](Vec p) { return facing_right ? p : Vec{48 - p.x, p.y}; };
  const Mask body = shape_mask(piece, piece, [&](Vec q) {
    const Vec p = mirror(q);
    return sd_union(sd_box(p, {19, 24}, {15, 14}, 4), sd_box(p, {35, 24}, {5, 9}, 2));
  });
  paint_with(l, body, [&](float, float y) {
    const float t = (y - 10) / 28;
    return mix(mix(hex(0xE6ECF2), hex(0x8A96A4), std::clamp(t * 1.6f, 0.0f, 1.0f)), hex(0x404852),
               std::clamp(t * 2 - 1, 0.0f, 1.0f));
  });
  apply_bevel(l, bevel(body, 1.2f, {-1, -1.2f}), {1, 1, 1}, hex(0x20262E), 0.7f);
  // Cooling vents on the housing.
  for (int i = 0; i < 3; ++i) {
    const float vy = 17 + 7 * float(i);
    const Mask vent = shape_mask(piece, piece, [&](Vec q) {
      return sd_capsule(mirror(q), {9, vy}, {22, vy}, 1.3f);
    });
    paint(l, shifted(vent, 0, 1), {1, 1, 1}, 0.5f);
    paint(l, vent, hex(0x2A3038));
  }
  outline_under(l, body, 1.0f, hex(0x181C22));
  // The lens, glowing red.
  const Vec lens = mirror({41, 24});
  const Mask lens_mask = disc(lens, 6);
  glow(l, disc(lens, 5), hex(0xFF2A1A), 3.0f, 1.2f);
  draw_sphere(l, lens, 6, hex(0xF02418), {0.5f, 1.0f, 0.6f, 0.4f, 0.2f});
  paint_under(l, disc(lens, 7.3f), hex(0x303640));
  (void)lens_mask;
  return l;
}

// The multi-lightning orb: electric cyan with crackles that change every frame.
Layer lightning_orb(int frame) {
  Layer l(piece, piece);
  glow(l, disc(centre, 17), hex(0x40E8FF), 3.5f, 0.9f);
  draw_sphere(l, centre, 19.5f, hex(0x18B8E8), {0.55f, 1.0f, 0.45f, 0.4f, 0.25f});
  ArtRandom rng(300u + unsigned(frame) * 17u);
  Mask bolts(piece, piece);
  for (int b = 0; b < 4; ++b) {
    float heading = float(b) * 90 + rng.range(0, 80) + float(frame) * 11;
    std::vector<Vec> line{polar(centre, 2.5f, heading)};
    for (int i = 0; i < 5; ++i) {
      // One draw a statement, so that every compiler draws in the same order.
      const float turn = rng.range(-55, 55);
      const float length = rng.range(3.5f, 5.0f);
      line.push_back(polar(line.back(), length, heading + turn));
    }
    stroke_polyline(bolts, line, 0.75f);
  }
  glow(l, bolts, hex(0x9AF8FF), 1.5f, 1.4f);
  paint(l, bolts, hex(0xF4FFFF));
  paint(l, blurred(disc(centre, 4.5f), 1.2f), {1, 1, 1});
  return l;
}

}  // namespace

void add_special_looks(rt::SpriteBank& bank) {
  add_look(bank, piece_look("spr_bomba"), [](rt::Sprite& s) {
    for (int f = 0; f < 4; ++f)
      add_frame(s, bomb(f));
  });

  static const RockLook rocks[4] = {
      {hex(0xD4D4D0), hex(0x545452), 7, 1.0f, 1, 0, 11},     // granite
      {hex(0x9A9CA4), hex(0x26282E), 9, 0.7f, 3, 0, 23},     // basalt
      {hex(0xD8CCBA), hex(0x645A4E), 6, 1.3f, 1, 1.0f, 37},  // sandstone
      {hex(0xB4C0CC), hex(0x343E4A), 8, 1.6f, 2, 0.5f, 41},  // slate
  };
  add_look(bank, piece_look("spr_roca"), [](rt::Sprite& s) {
    for (const RockLook& r : rocks)
      add_frame(s, rock(r));
  });

  add_look(bank, piece_look("spr_mezclar"), [](rt::Sprite& s) {
    const Layer arrows = shuffle_arrows();
    for (int f = 0; f < 8; ++f)
      add_frame(s, shuffle(f, arrows));
  });

  add_look(bank, piece_look("spr_tiempo"), [](rt::Sprite& s) { add_frame(s, clock_piece()); });
  add_look(bank, piece_look("spr_hipervelocidad"),
           [](rt::Sprite& s) { add_frame(s, hyper_speed()); });
  add_look(bank, piece_look("spr_muelle"), [](rt::Sprite& s) { add_frame(s, spring()); });

  add_look(bank, piece_look("spr_agujero_de_gusano1"), [](rt::Sprite& s) {
    for (int f = 0; f < 8; ++f)
      add_frame(s, vortex(f, false));
  });
  add_look(bank, piece_look("spr_agujero_de_gusano2"),
           [](rt::Sprite& s) { add_frame(s, vortex(0, true)); });

  add_look(bank, piece_look("spr_base_rayo_izquierda"),
           [](rt::Sprite& s) { add_frame(s, laser_base(true)); });
  add_look(bank, piece_look("spr_base_rayo_derecha"),
           [](rt::Sprite& s) { add_frame(s, laser_base(false)); });

  add_look(bank, piece_look("spr_multirayo"), [](rt::Sprite& s) {
    for (int f = 0; f < 8; ++f)
      add_frame(s, lightning_orb(f));
  });
}

}  // namespace art
