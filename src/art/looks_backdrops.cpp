// The backdrops: day, night and storm behind the play field, and the menu's.
#include <cmath>

#include "art/ball_art.hpp"
#include "art/look_kit.hpp"
#include "art/mask_ops.hpp"
#include "art/noise.hpp"
#include "art/palette.hpp"
#include "art/rng.hpp"
#include "art/shading.hpp"
#include "art/upscale.hpp"

namespace art {

namespace {

constexpr int screen_w = 480, screen_h = 854;
constexpr int field_bottom = 668;  // the danger line; below it the launcher's panel

float smooth(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct Weather {
  struct Inlays {
    Rgb groove, plate;  // the timer bar's groove and the plate behind the score
  };
  Rgb sky_top, sky_bottom;      // the field's gradient
  Rgb panel_top, panel_bottom;  // the launcher's panel
  Rgb panel_edge;               // the light along the panel's top
  Rgb cloud;                    // colour of the clouds...
  float cloud_alpha;            // ...and how strongly they show
  float cloud_cover;            // how much of the sky they cover (-0.5 .. 0.5)
  float cloud_band;             // clouds thin out below this y
  int seed;
  Inlays inlays;
};

// The panel's inlays, pixel by pixel: a groove for the timer bar (with a lit lower lip) and a
// soft plate behind the score.
void inlays(Rgba& p, const Weather::Inlays& in, int x, int y) {
  const Vec q{float(x) + 0.5f, float(y) + 0.5f};
  if (y >= 738 && y < 763 && x >= 7 && x < 473) {
    const float d = sd_box(q, {240, 750}, {231, 10}, 8);
    const float lip = coverage(sd_box({q.x, q.y - 1}, {240, 750}, {231, 10}, 8)) - coverage(d);
    p = over(premultiply(in.groove, coverage(d) * 0.8f), p);
    p = over(premultiply({1, 1, 1}, std::max(0.0f, lip) * 0.12f), p);
  } else if (y >= 796 && y < 849 && x >= 114 && x < 366) {
    // Soft-edged: the distance fades the plate out over eight pixels.
    const float d = sd_box(q, {240, 822}, {116, 18}, 12) / 8.0f;
    p = over(premultiply(in.plate, coverage(d) * 0.5f), p);
  }
}

// The sky, the clouds and the launcher's panel. light(c, x, y) adds a glow of the weather's own
// (sunlight) over the sky. The soft sky is worked out at half size; the lanes and the panel,
// which have sharp edges, at full size.
template <class Light>
rt::Image weather_backdrop(const Weather& w, Light light) {
  constexpr int hw = screen_w / 2, hh = field_bottom / 2 + 1;
  const Mask clouds = noise_field(hw, hh, 75, 5, w.seed, 4);
  Layer sky(hw, hh);
  for (int j = 0; j < hh; ++j) {
    const float fy = float(2 * j + 1);
    const Rgb base = mix(w.sky_top, w.sky_bottom, std::min(1.0f, fy / float(field_bottom)));
    const float fade = (1 - smooth(w.cloud_band * 0.6f, w.cloud_band, fy)) * w.cloud_alpha;
    const float* row = &clouds.a[std::size_t(j) * hw];
    const float* above = &clouds.a[std::size_t(std::max(0, j - 5)) * hw];
    for (int i = 0; i < hw; ++i) {
      const float n = row[i];
      const float density = smooth(0.0f, 0.55f, n + w.cloud_cover) * fade;
      // Clouds are lit from above: their lower parts fall into shade.
      const float shade = std::clamp((above[i] - n + 0.3f) * 1.43f, 0.0f, 1.0f);
      const Rgb c = mix(base, darker(w.cloud, 0.3f * shade), density);
      sky.at(i, j) = premultiply(light(c, float(2 * i + 1), fy));
    }
  }
  // The panel: a gradient with a light line along its top edge, one colour per row.
  std::vector<Rgba> panel(std::size_t(screen_h - field_bottom));
  for (int y = field_bottom; y < screen_h; ++y) {
    const float fy = float(y) + 0.5f;
    const float t = (fy - float(field_bottom)) / float(screen_h - field_bottom);
    const float edge = std::max(0.0f, 1 - std::fabs(fy - float(field_bottom) - 1.5f) / 1.5f);
    panel[std::size_t(y - field_bottom)] =
        premultiply(mix(mix(w.panel_top, w.panel_bottom, t), w.panel_edge, edge * 0.8f));
  }
  return doubled(sky, screen_w, screen_h, [&](Rgba* row, int y) {
    if (y >= field_bottom) {
      for (int x = 0; x < screen_w; ++x) {
        row[x] = panel[std::size_t(y - field_bottom)];
        inlays(row[x], w.inlays, x, y);
      }
      return;
    }
    // Every other column a shade lighter, so that the ten lanes read; and a soft shadow falls
    // on the field just above the panel.
    const float k =
        1 - 0.35f * smooth(float(field_bottom) - 14, float(field_bottom), float(y) + 0.5f);
    for (int x = 0; x < screen_w; ++x) {
      Rgba& p = row[x];
      const float lift = (x / 48) % 2 == 1 ? 1.05f : 1.0f;
      p.r = std::min(1.0f, p.r * lift) * k;
      p.g = std::min(1.0f, p.g * lift) * k;
      p.b = std::min(1.0f, p.b * lift) * k;
    }
  });
}

Rgb no_light(Rgb c, float, float) {
  return c;
}

rt::Image day() {
  // Sunlight from the upper left.
  auto sun = [](Rgb c, float x, float y) {
    const float dx = (x - 40) / 220, dy = (y - 20) / 220;
    const float d2 = dx * dx + dy * dy;
    return d2 > 7 ? c : mix(c, hex(0xFFF6DA), 0.3f * std::exp(-d2));
  };
  rt::Image l = weather_backdrop({hex(0x3A6A9C),
                                  hex(0x7AA4C8),
                                  hex(0x1C2C40),
                                  hex(0x0E1622),
                                  hex(0x9CCBEE),
                                  hex(0xF4F8FF),
                                  0.34f,
                                  -0.05f,
                                  520,
                                  5,
                                  {hex(0x0A121C), hex(0x2A4460)}},
                                 sun);
  return l;
}

rt::Image night() {
  rt::Image l = weather_backdrop({hex(0x070C22),
                                  hex(0x1A2856),
                                  hex(0x121A34),
                                  hex(0x080C1A),
                                  hex(0x6A80D0),
                                  hex(0x46508A),
                                  0.25f,
                                  -0.2f,
                                  600,
                                  9,
                                  {hex(0x060A16), hex(0x24305A)}},
                                 no_light);
  // Stars, more of them higher up, a few with rays; each in a small mask of its own.
  ArtRandom rng(4242);
  for (int i = 0; i < 170; ++i) {
    // Each draw in a statement of its own: the order of a call's arguments, or of an operator's
    // operands, is left to the compiler, and every build must make the same stars.
    const float x = rng.range(2, 478);
    const float height = rng.unit();
    const float spread = rng.range(0.4f, 1.0f);
    const Vec p{x, field_bottom * height * spread};
    const float r = rng.range(0.35f, 1.1f);
    const float a = rng.range(0.35f, 1.0f);
    const bool rays = i % 18 == 0;
    const int half = rays ? 7 : 3;
    const int x0 = int(p.x) - half, y0 = int(p.y) - half;
    const Vec c{p.x - float(x0), p.y - float(y0)};
    const Mask dot =
        shape_mask(2 * half + 1, 2 * half + 1, [&](Vec q) { return sd_circle(q, c, r); });
    add_light(l, dot, hex(0xE8F0FF), 0.85f * a, x0, y0);
    if (rays) {
      const auto points = star_points(c, 5.5f, 0.6f, 4, 90);
      const Mask ray =
          shape_mask(2 * half + 1, 2 * half + 1, [&](Vec q) { return sd_polygon(q, points); });
      add_light(l, ray, hex(0xC8D8FF), 0.6f, x0, y0);
    }
  }
  // The moon: a wide crescent cut by the screen's top-right corner, far bigger than a piece and
  // never round, so that it cannot be taken for one; darker seas and a soft halo.
  const int mw = 200;
  const Vec moon{466, -6}, c{100, 100};
  const Vec shade = c + Vec{24, -22};
  Layer sky(mw, mw);
  const Mask disc = shape_mask(
      mw, mw, [&](Vec p) { return sd_cut(sd_circle(p, c, 62), sd_circle(p, shade, 58)); });
  for (int y = 0; y < mw; ++y)
    for (int x = 0; x < mw; ++x) {
      const float d = std::max(0.0f, length(Vec{float(x) + 0.5f, float(y) + 0.5f} - c) - 58);
      sky.at(x, y) = premultiply(hex(0x8090C0), 0.35f * std::exp(-d / 18));
    }
  const Mask seas = noise_field(mw, mw, 22, 3, 77, 2);
  paint_with(sky, disc, [&](float x, float y) {
    const float sea = smooth(0.05f, 0.35f, seas.at(int(x), int(y)));
    return mix(hex(0xFFF6DA), hex(0xC8C2B0), sea * 0.6f);
  });
  composite(l, sky, int(moon.x - c.x), int(moon.y - c.y), 0.85f);
  return l;
}

rt::Image storm() {
  // A lighter haze over the lower field, as if rain were falling far behind.
  auto haze = [](Rgb c, float, float y) {
    return mix(c, hex(0x9AA4B0), 0.12f * smooth(300, 620, y));
  };
  rt::Image l = weather_backdrop({hex(0x262C34),
                                  hex(0x4C545E),
                                  hex(0x181C22),
                                  hex(0x0C0E12),
                                  hex(0x8A96A6),
                                  hex(0x1A1E24),
                                  0.5f,
                                  0.05f,
                                  420,
                                  13,
                                  {hex(0x08090C), hex(0x343C48)}},
                                 haze);
  return l;
}

// The menu: deep violet with a glow in the middle and a few out-of-focus balls.
rt::Image menu() {
  Layer half(screen_w / 2, screen_h / 2);
  for (int j = 0; j < half.height; ++j)
    for (int i = 0; i < half.width; ++i) {
      const float dx = (float(2 * i + 1) - 240) / 420, dy = (float(2 * j + 1) - 360) / 620;
      const float r = std::sqrt(dx * dx + dy * dy);
      half.at(i, j) = premultiply(mix(hex(0x40236E), hex(0x0A0616), smooth(0.0f, 0.75f, r)));
    }
  rt::Image l = doubled(half, screen_w, screen_h, [](Rgba*, int) {});
  struct Bokeh {
    Vec c;
    float r, blur, alpha;
    int colour;
  };
  static const Bokeh balls[] = {
      {{70, 120}, 46, 7, 0.55f, 1},  {{420, 210}, 60, 9, 0.5f, 0},   {{380, 640}, 40, 4, 0.6f, 3},
      {{90, 560}, 64, 11, 0.45f, 2}, {{250, 780}, 34, 6, 0.5f, 7},   {{200, 300}, 22, 3, 0.35f, 6},
      {{450, 470}, 26, 4, 0.45f, 4}, {{30, 380}, 20, 2.5f, 0.4f, 5},
  };
  for (const Bokeh& b : balls) {
    // Out of focus: a soft edge, and its highlights spread thin.
    const int size = int(2 * (b.r + b.blur * 2)) + 8;
    Layer ball(size, size);
    const float half = float(size) / 2;
    SphereLook look;
    look.soft_edge = b.blur * 2;
    look.specular = 0.25f;
    look.gloss = 0.3f;
    draw_sphere(ball, {half, half}, b.r, ball_rgb(b.colour), look);
    composite(l, ball, int(b.c.x - half), int(b.c.y - half), b.alpha);
  }
  return l;
}

}  // namespace

void add_backdrop_looks(rt::SpriteBank& bank) {
  struct Backdrop {
    const char* name;
    rt::Image (*draw)();
  };
  static const Backdrop backdrops[] = {
      {"spr_fondo_dia", day},
      {"spr_fondo_noche", night},
      {"spr_fondo_lluvia", storm},
      {"spr_fondo_menu", menu},
  };
  for (const Backdrop& b : backdrops) {
    add_look(bank, make_look(b.name, screen_w, screen_h, 0, 0),
             [draw = b.draw](rt::Sprite& s) { add_frame(s, draw()); });
  }
}

}  // namespace art
