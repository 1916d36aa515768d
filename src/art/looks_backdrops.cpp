// The backdrops: day, night and storm behind the play field, and the menu's.
#include <cmath>

#include "art/ball_art.hpp"
#include "art/look_kit.hpp"
#include "art/mask_ops.hpp"
#include "art/noise.hpp"
#include "art/palette.hpp"
#include "art/rng.hpp"
#include "art/shading.hpp"

namespace art {

namespace {

constexpr int screen_w = 480, screen_h = 854;
constexpr int field_bottom = 668;  // the danger line; below it the launcher's panel

float smooth(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct Weather {
  Rgb sky_top, sky_bottom;      // the field's gradient
  Rgb panel_top, panel_bottom;  // the launcher's panel
  Rgb panel_edge;               // the light along the panel's top
  Rgb cloud;                    // colour of the clouds...
  float cloud_alpha;            // ...and how strongly they show
  float cloud_cover;            // how much of the sky they cover (-0.5 .. 0.5)
  float cloud_band;             // clouds thin out below this y
  int seed;
};

// The sky, the clouds and the launcher's panel, pixel by pixel. light(x, y) adds a glow of
// the weather's own (sunlight) over the sky.
template <class Light>
rt::Image weather_backdrop(const Weather& w, Light light) {
  rt::Image l(screen_w, screen_h);
  const Mask clouds = noise_field(screen_w, field_bottom, 150, 5, w.seed, 6);
  const float band_start = w.cloud_band * 0.6f;
  for (int y = 0; y < screen_h; ++y) {
    const float fy = float(y) + 0.5f;
    if (y < field_bottom) {
      const Rgb sky = mix(w.sky_top, w.sky_bottom, fy / float(field_bottom));
      const float fade = (1 - smooth(band_start, w.cloud_band, fy)) * w.cloud_alpha;
      // A soft shadow falls on the field just above the panel.
      const float shadow = 1 - 0.35f * smooth(float(field_bottom) - 14, float(field_bottom), fy);
      const float* row = &clouds.a[std::size_t(y) * screen_w];
      const float* above = &clouds.a[std::size_t(std::max(0, y - 10)) * screen_w];
      for (int x = 0; x < screen_w; ++x) {
        const float n = row[x];
        const float density = smooth(0.0f, 0.55f, n + w.cloud_cover) * fade;
        // Clouds are lit from above: their lower parts fall into shade.
        const float shade = std::clamp((above[x] - n + 0.3f) * 1.43f, 0.0f, 1.0f);
        const Rgb cloud = darker(w.cloud, 0.3f * shade);
        Rgb c = mix(sky, cloud, density);
        // Every other column a shade lighter, so that the ten lanes read.
        if ((x / 48) % 2 == 1) c = lighter(c, 0.025f);
        l.at(x, y) = to_pixel(premultiply(light(c * shadow, float(x) + 0.5f, fy)));
      }
    } else {
      const float t = (fy - float(field_bottom)) / float(screen_h - field_bottom);
      Rgb c = mix(w.panel_top, w.panel_bottom, t);
      const float edge = std::max(0.0f, 1 - std::fabs(fy - float(field_bottom) - 1.5f) / 1.5f);
      c = mix(c, w.panel_edge, edge * 0.8f);
      const rt::Pixel p = to_pixel(premultiply(c));
      for (int x = 0; x < screen_w; ++x)
        l.at(x, y) = p;
    }
  }
  return l;
}

// The panel's inlays: a groove for the timer bar and a soft plate behind the score.
void panel_details(rt::Image& l, Rgb groove, Rgb plate) {
  const int top = field_bottom, h = screen_h - field_bottom;
  const Mask bar_groove = shape_mask(screen_w, h, [&](Vec p) {
    return sd_box(p, {240, 750.0f - float(top)}, {231, 10}, 8);
  });
  paint(l, bar_groove, groove, 0.8f, 0, top);
  paint(l, minus(shifted(bar_groove, 0, 1), bar_groove), {1, 1, 1}, 0.12f, 0, top);
  // Soft-edged: the distance fades the plate out over eight pixels.
  const Mask score_plate = shape_mask(screen_w, h, [&](Vec p) {
    return sd_box(p, {240, 822.0f - float(top)}, {116, 18}, 12) / 8.0f;
  });
  paint(l, score_plate, plate, 0.5f, 0, top);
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
  rt::Image l = weather_backdrop({hex(0x3A6A9C), hex(0x7AA4C8), hex(0x1C2C40), hex(0x0E1622),
                                  hex(0x9CCBEE), hex(0xF4F8FF), 0.34f, -0.05f, 520, 5},
                                 sun);
  panel_details(l, hex(0x0A121C), hex(0x2A4460));
  return l;
}

rt::Image night() {
  rt::Image l = weather_backdrop({hex(0x070C22), hex(0x1A2856), hex(0x121A34), hex(0x080C1A),
                                  hex(0x6A80D0), hex(0x46508A), 0.25f, -0.2f, 600, 9},
                                 no_light);
  // Stars, more of them higher up, a few with rays.
  ArtRandom rng(4242);
  Mask stars(screen_w, field_bottom);
  Mask bright(screen_w, field_bottom);
  for (int i = 0; i < 170; ++i) {
    const Vec p{rng.range(2, 478), field_bottom * rng.unit() * rng.range(0.4f, 1.0f)};
    const float r = rng.range(0.35f, 1.1f);
    const float a = rng.range(0.35f, 1.0f);
    add_shape(
        stars, [&](Vec q) { return sd_circle(q, p, r); }, around(p, r + 1), a);
    if (i % 18 == 0) {
      const auto rays = star_points(p, 5.5f, 0.6f, 4, 90);
      add_shape(
          bright, [&](Vec q) { return sd_polygon(q, rays); }, around(p, 6));
    }
  }
  add_light(l, stars, hex(0xE8F0FF), 0.85f);
  add_light(l, bright, hex(0xC8D8FF), 0.6f);
  // The moon: a pale disc with darker seas and a wide halo.
  const Vec moon{372, 118};
  const int mw = 200;
  Layer sky(mw, mw);
  const Vec c{100, 100};
  const Mask disc = shape_mask(mw, mw, [&](Vec p) { return sd_circle(p, c, 34); });
  glow(sky, disc, hex(0x8090C0), 18, 0.5f);
  const Mask seas = noise_field(mw, mw, 22, 3, 77, 2);
  paint_with(sky, disc, [&](float x, float y) {
    const float sea = smooth(0.05f, 0.35f, seas.at(int(x), int(y)));
    const float lit = std::clamp(1.1f - (x - c.x + y - c.y + 40) / 120, 0.5f, 1.0f);
    return mix(hex(0xFFF6DA), hex(0xC8C2B0), sea * 0.6f) * lit;
  });
  composite(l, sky, int(moon.x - c.x), int(moon.y - c.y), 0.85f);
  panel_details(l, hex(0x060A16), hex(0x24305A));
  return l;
}

rt::Image storm() {
  // A lighter haze over the lower field, as if rain were falling far behind.
  auto haze = [](Rgb c, float, float y) {
    return mix(c, hex(0x9AA4B0), 0.12f * smooth(300, 620, y));
  };
  rt::Image l = weather_backdrop({hex(0x262C34), hex(0x4C545E), hex(0x181C22), hex(0x0C0E12),
                                  hex(0x8A96A6), hex(0x1A1E24), 0.5f, 0.05f, 420, 13},
                                 haze);
  panel_details(l, hex(0x08090C), hex(0x343C48));
  return l;
}

// The menu: deep violet with a glow in the middle and a few out-of-focus balls.
rt::Image menu() {
  rt::Image l(screen_w, screen_h);
  for (int y = 0; y < screen_h; ++y)
    for (int x = 0; x < screen_w; ++x) {
      const float dx = (float(x) - 240) / 420, dy = (float(y) - 360) / 620;
      const float r = std::sqrt(dx * dx + dy * dy);
      l.at(x, y) = to_pixel(premultiply(mix(hex(0x40236E), hex(0x0A0616), smooth(0.0f, 0.75f, r))));
    }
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
    const int size = int(2 * (b.r + b.blur * 3)) + 8;
    Layer ball(size, size);
    const float half = float(size) / 2;
    draw_ball(ball, b.colour, {half, half}, b.r, BallMark::none);
    const Layer soft = blurred(ball, b.blur);
    composite(l, soft, int(b.c.x - half), int(b.c.y - half), b.alpha);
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
    rt::Sprite s = make_look(b.name, screen_w, screen_h, 0, 0);
    add_frame(s, b.draw());
    bank.add(std::move(s));
  }
}

}  // namespace art
