// The looks the game relies on: names, sizes, origins, boxes and frame counts, and the things a
// player must be able to see in them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/assets.hpp"

namespace {

// Checks the sprite bank that the art code builds, first as data and then as a player would see
// it. A table pins the geometry of named sprites, and a walk over the whole bank checks frame
// sizes and premultiplied pixels. The colour tests turn pixels into Lab values and compare them by
// distance: ball against ball, bomb against ball, and ball rim against backdrop. All tests read
// the same bank, and none of them changes it.
const rt::SpriteBank& bank() {
  return *art::assets().sprites;
}

// An unknown name records a failure but does not stop the test. The caller then gets a static
// empty sprite, so the returned reference stays valid and the checks that follow fail on its
// values.
const rt::Sprite& look(const std::string& name) {
  const rt::SpriteId id = bank().find(name);
  EXPECT_TRUE(bank().valid(id)) << name;
  static const rt::Sprite missing;
  return bank().valid(id) ? bank().get(id) : missing;
}

struct Expected {
  const char* name;
  int w, h;
  // The origin, in pixels from the top left corner. It may lie outside the image, as with the -78
  // of `spr_cartel_bonus`.
  double ox, oy;
  // Left, top, right and bottom edges, not a size: the {8, 0, 56, 48} of `spr_player` is 48 wide
  // and leaves 8 pixels free on either side.
  rt::Box box;
  int frames;  // 0: never seen, only its box matters
};

TEST(Looks, EverySpriteHasItsSizeOriginBoxAndFrames) {
  const rt::Box piece{0, 0, 48, 48};
  const rt::Box card{0, 0, 400, 170};
  const Expected table[] = {
      {"spr_bola", 48, 48, 24, 24, piece, 20},
      {"spr_bomba_vertical", 48, 48, 24, 24, piece, 19},
      {"spr_bomba", 48, 48, 24, 24, piece, 4},
      {"spr_roca", 48, 48, 24, 24, piece, 4},
      {"spr_mezclar", 48, 48, 24, 24, piece, 8},
      {"spr_tiempo", 48, 48, 24, 24, piece, 1},
      {"spr_hipervelocidad", 48, 48, 24, 24, piece, 1},
      {"spr_muelle", 48, 48, 24, 24, piece, 1},
      {"spr_agujero_de_gusano1", 48, 48, 24, 24, piece, 8},
      {"spr_agujero_de_gusano2", 48, 48, 24, 24, piece, 1},
      {"spr_base_rayo_izquierda", 48, 48, 24, 24, piece, 1},
      {"spr_base_rayo_derecha", 48, 48, 24, 24, piece, 1},
      {"spr_multirayo", 48, 48, 24, 24, piece, 8},
      {"spr_estela_arriba", 48, 48, 24, 24, piece, 20},
      {"spr_estela_abajo", 48, 48, 24, 24, piece, 20},
      {"spr_trozo_bola", 16, 16, 8, 8, {0, 0, 16, 16}, 20},
      {"spr_player", 64, 48, 32, 24, {8, 0, 56, 48}, 1},
      {"spr_tactil", 48, 854, 0, 0, {0, 0, 48, 854}, 0},
      {"spr_tactil_help", 48, 640, 0, 0, {0, 0, 48, 640}, 2},
      {"spr_tactil_help_arriba", 48, 640, 0, 0, {0, 0, 48, 640}, 2},
      {"spr_limite_arriba", 480, 1000, 0, 1000, {0, 0, 480, 1000}, 0},
      {"spr_limite_bajo", 480, 4, 0, 0, {0, 0, 480, 4}, 1},
      {"spr_barra", 454, 12, 0, 0, {0, 0, 454, 12}, 1},
      {"spr_cartel_hurry_up", 300, 80, 150, 40, {0, 0, 300, 80}, 1},
      {"spr_cuadrados_bonus", 480, 48, 240, 24, {0, 0, 480, 48}, 1},
      {"spr_fondo_explosion", 480, 854, 0, 0, {0, 0, 480, 854}, 1},
      {"spr_relampago", 480, 854, 0, 0, {0, 0, 480, 854}, 1},
      {"spr_lluvia", 4, 24, 0, 0, {0, 0, 4, 24}, 1},
      {"spr_rayo_new_item", 64, 64, 32, 32, {0, 0, 64, 64}, 1},
      {"spr_noone", 1, 1, 0, 0, {0, 0, 1, 1}, 0},
      {"spr_fondo_dia", 480, 854, 0, 0, {0, 0, 480, 854}, 1},
      {"spr_fondo_noche", 480, 854, 0, 0, {0, 0, 480, 854}, 1},
      {"spr_fondo_lluvia", 480, 854, 0, 0, {0, 0, 480, 854}, 1},
      {"spr_fondo_menu", 480, 854, 0, 0, {0, 0, 480, 854}, 1},
      {"spr_cartel_level_failed", 400, 260, 200, 130, {0, 0, 400, 260}, 1},
      {"spr_cartel_level_completed", 400, 340, 200, 170, {0, 0, 400, 340}, 1},
      {"spr_cartel_bonus", 280, 92, 140, -78, {0, 0, 280, 92}, 1},
      {"spr_cartel_game_completed", 400, 300, 200, 150, {0, 0, 400, 300}, 1},
      {"spr_cartel_select_level", 400, 350, 200, 20, {0, 0, 400, 350}, 1},
      {"spr_cartel_help1", 400, 200, 200, 100, {0, 0, 400, 200}, 1},
      {"spr_cartel_help2", 400, 200, 200, 100, {0, 0, 400, 200}, 1},
      {"spr_item_bomba", 400, 170, 200, 85, card, 1},
      {"spr_item_roca", 400, 170, 200, 85, card, 1},
      {"spr_item_mezclar", 400, 170, 200, 85, card, 1},
      {"spr_item_agujero", 400, 170, 200, 85, card, 1},
      {"spr_item_bomba_vertical", 400, 170, 200, 85, card, 1},
      {"spr_item_hipervelocidad", 400, 170, 200, 85, card, 1},
      {"spr_item_tiempo", 400, 170, 200, 85, card, 1},
      {"spr_item_muelle", 400, 170, 200, 85, card, 1},
      {"spr_item_multirayo", 400, 170, 200, 85, card, 1},
      {"spr_item_rayo", 400, 170, 200, 85, card, 1},
      {"spr_titulo", 440, 200, 220, 100, {0, 0, 440, 200}, 1},
      {"spr_btn_play_relax", 300, 90, 150, 45, {0, 0, 300, 90}, 1},
      {"spr_btn_play_arcade", 300, 90, 150, 45, {0, 0, 300, 90}, 1},
      {"spr_btn_musica", 80, 80, 40, 40, {0, 0, 80, 80}, 2},
      {"spr_btn_share", 80, 80, 40, 40, {0, 0, 80, 80}, 1},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    const rt::Sprite& s = look(e.name);
    EXPECT_EQ(s.width, e.w);
    EXPECT_EQ(s.height, e.h);
    EXPECT_DOUBLE_EQ(s.xorigin, e.ox);
    EXPECT_DOUBLE_EQ(s.yorigin, e.oy);
    EXPECT_DOUBLE_EQ(s.box.left, e.box.left);
    EXPECT_DOUBLE_EQ(s.box.top, e.box.top);
    EXPECT_DOUBLE_EQ(s.box.right, e.box.right);
    EXPECT_DOUBLE_EQ(s.box.bottom, e.box.bottom);
    EXPECT_EQ(int(s.frames.size()), e.frames);
  }
}

// Goes by id rather than by name, so it also covers sprites that the table above does not list.
TEST(Looks, EveryFrameHasItsSpritesSize) {
  for (int id = 0; id < bank().size(); ++id) {
    const rt::Sprite& s = bank().get(id);
    for (const rt::Image& f : s.frames) {
      EXPECT_EQ(f.width, s.width) << s.name;
      EXPECT_EQ(f.height, s.height) << s.name;
      // Premultiplied: no channel above its alpha.
      bool premultiplied = true;
      // The whole frame is gathered into one flag, so a bad frame gives one failure instead of one
      // for each pixel. A red of 200 under an alpha of 100 would clear it.
      for (rt::Pixel p : f.pixels)
        premultiplied &= rt::red_of(p) <= rt::alpha_of(p) && rt::green_of(p) <= rt::alpha_of(p) &&
                         rt::blue_of(p) <= rt::alpha_of(p);
      EXPECT_TRUE(premultiplied) << s.name;
    }
  }
}

// A colour in CIE Lab, where the straight distance between two colours roughly follows how
// different they look. `l` is lightness, from 0 for black to 100 for white.
struct Lab {
  double l, a, b;
};

// Takes sRGB channels from 0 to 1, not bytes. They are made linear, turned into XYZ relative to
// the white point, and then into Lab. White gives about (100, 0, 0); black gives f(0) = 16/116 for
// each part and so l = 116 * 16/116 - 16 = 0.
Lab lab_of(double r, double g, double b) {
  auto linear = [](double u) {
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
  };
  r = linear(r);
  g = linear(g);
  b = linear(b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // Near zero a straight line replaces the cube root. The two meet at 0.008856, where both give
  // about 0.207, so the result has no jump.
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Plain Euclidean distance: black and white are about 100 apart, which gives a scale for the
// limits of 12 and 32 used in the tests.
double distance(const Lab& p, const Lab& q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

// The colour a ball shows on its flanks, left and right of its symbol or mark.
Lab flank_colour(const rt::Image& f) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      // Measured from the pixel's centre to the middle of the 48 by 48 frame, so left and right
      // are treated alike.
      const double dx = x + 0.5 - 24, dy = y + 0.5 - 24;
      // Keeps columns 4 to 10 and 37 to 43 at most: column 37 has dx = 13.5 and stays, column 36
      // has 12.5 and goes. The radius of 20 leaves out the rim, whose shading or soft edge would
      // shift the average.
      if (std::fabs(dx) < 13 || dx * dx + dy * dy > 20 * 20) continue;
      const rt::Pixel p = f.at(x, y);
      r += rt::red_of(p);
      g += rt::green_of(p);
      b += rt::blue_of(p);
      ++n;
    }
  // The sums are of premultiplied channels and alpha is not divided out, so the average is the
  // ball's own colour only where the flanks are opaque.
  return lab_of(r / n / 255, g / n / 255, b / n / 255);
}

TEST(Looks, BallsAreSolidDiscsOfNineteenDistinctColours) {
  const rt::Sprite& bola = look("spr_bola");
  ASSERT_EQ(bola.frames.size(), 20u);
  std::vector<Lab> colours;
  for (int k = 0; k < 20; ++k) {
    const rt::Image& f = bola.frames[std::size_t(k)];
    EXPECT_EQ(rt::alpha_of(f.at(24, 24)), 255u) << k;
    // Row 6 is 17.5 pixels above the middle, so this pixel shows that the disc is solid well away
    // from its centre.
    EXPECT_EQ(rt::alpha_of(f.at(24, 6)), 255u) << k;
    for (const auto& [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}})
      EXPECT_EQ(rt::alpha_of(f.at(x, y)), 0u) << k;
    // The last of the 20 frames must be a disc too, but it is not one of the colours compared.
    if (k < 19) colours.push_back(flank_colour(f));
  }
  // Each of the 171 pairs is compared once. Starting `j` after `i` also keeps a colour from being
  // compared with itself, which would give 0.
  for (std::size_t i = 0; i < colours.size(); ++i)
    for (std::size_t j = i + 1; j < colours.size(); ++j)
      EXPECT_GT(distance(colours[i], colours[j]), 12.0) << "colours " << i << " and " << j;

  // A vertical bomb of colour k is nearest to ball k of all the colours.
  const rt::Sprite& bomb = look("spr_bomba_vertical");
  ASSERT_EQ(bomb.frames.size(), 19u);
  // Frame k of the bomb and frame k of the ball must mean the same colour, so reordering the
  // frames of one sprite alone fails here.
  for (std::size_t k = 0; k < 19; ++k) {
    const Lab c = flank_colour(bomb.frames[k]);
    std::size_t nearest = 0;
    for (std::size_t j = 1; j < 19; ++j)
      if (distance(c, colours[j]) < distance(c, colours[nearest])) nearest = j;
    EXPECT_EQ(nearest, k);
  }
}

TEST(Looks, NumberFontsHaveElevenVisibleGlyphsOfOneSize) {
  const char* fonts[] = {"spr_fuente_puntos",           "spr_fuente_puntos_level_completed",
                         "spr_fuente_puntos_negativos", "spr_fuente_score",
                         "spr_fuente_reloj_score",      "spr_fuente_hscore",
                         "spr_fuente_objetivo",         "spr_fuente_bonus",
                         "spr_fuente_multiplier",       "spr_fuente_cartel_level"};
  for (const char* name : fonts) {
    SCOPED_TRACE(name);
    const rt::Sprite& s = look(name);
    ASSERT_EQ(s.frames.size(), 11u);
    for (std::size_t k = 0; k < 11; ++k) {
      // Counts the nearly opaque pixels; a glyph needs at least five, so a blank or very faint one
      // fails.
      int solid = 0;
      for (rt::Pixel p : s.frames[k].pixels)
        solid += rt::alpha_of(p) > 200;
      EXPECT_GT(solid, 4) << "glyph " << k;
    }
  }
}

}  // namespace

// A ball over a backdrop, as the screen mixes them: premultiplied, the ball over the sky.
Lab seen(rt::Pixel ball, rt::Pixel sky) {
  // The ball's channels already carry its alpha, so only the sky is scaled. Red 100 at alpha 128
  // over a sky red of 200 gives about 100 + 200 * 0.498 = 199.6. Where the ball is fully
  // transparent the result equals `plain` of the sky, at distance 0.
  const double a = rt::alpha_of(ball) / 255.0;
  auto mixed = [&](unsigned b, unsigned s) { return (b + s * (1 - a)) / 255.0; };
  return lab_of(mixed(rt::red_of(ball), rt::red_of(sky)),
                mixed(rt::green_of(ball), rt::green_of(sky)),
                mixed(rt::blue_of(ball), rt::blue_of(sky)));
}

Lab plain(rt::Pixel p) {
  return lab_of(rt::red_of(p) / 255.0, rt::green_of(p) / 255.0, rt::blue_of(p) / 255.0);
}

// Every ball's edge stands out from every field backdrop wherever it hangs: somewhere round its
// rim the ball differs clearly from the sky right behind it.
TEST(Looks, EveryBallsEdgeShowsOnEveryBackdrop) {
  const rt::Sprite& bola = look("spr_bola");
  for (const char* name : {"spr_fondo_dia", "spr_fondo_noche", "spr_fondo_lluvia"}) {
    // `at` throws if the backdrop has no frame, where plain indexing would read past the end.
    const rt::Image& sky = look(name).frames.at(0);
    for (int k = 0; k < 19; ++k) {
      const rt::Image& ball = bola.frames[std::size_t(k)];
      // Centres of grid cells, from the first column to the last. At 456 the ball covers sky
      // columns 432 to 479, the last that a backdrop 480 wide has.
      for (const auto& [cx, cy] : {std::pair{24, 24}, {216, 120}, {360, 312}, {456, 600}}) {
        double best = 0;
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 48; ++x) {
            const double r = std::hypot(x + 0.5 - 24, y + 0.5 - 24);
            // Looks only at a ring round the rim, a little past the radius of 24 so that soft edge
            // pixels count.
            if (r < 20 || r > 24.5) continue;
            const rt::Pixel behind = sky.at(cx - 24 + x, cy - 24 + y);
            best = std::max(best, distance(seen(ball.at(x, y), behind), plain(behind)));
          }
        // The best pixel decides, so one clearly different spot on the rim is enough.
        EXPECT_GT(best, 32.0) << name << " ball " << k << " at " << cx << "," << cy;
      }
    }
  }
}
