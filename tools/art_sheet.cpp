// Draws every look once, says how long that took and how much memory the frames hold, and
// writes a contact sheet of every sprite and frame to a PNG so that the art can be looked at.
//
//   art_sheet OUT.png [--only NAME,NAME...] [--zoom N] [--width W] [--light] [--repeat N]
//                     [--family NAME] [--scene SCENE.png]
//
// --only keeps the sprites whose names begin with one of the given parts; --repeat times every
// family that many times and keeps the best; --family times that family alone (for profiling);
// --scene also writes mock screens (the three weathers and the menu) to judge the looks together.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "art/lettering.hpp"
#include "art/look_kit.hpp"
#include "art/looks.hpp"
#include "platform/raster/png.hpp"

namespace {

// Filled in by parse; the initial values stand for options left out. An empty string or list means
// the option was not asked for: no family restricts the timing, no mock screens are written, and
// every sprite goes on the sheet.
struct Options {
  std::string out;
  std::vector<std::string> only;
  int zoom = 1;
  int width = 1500;
  bool light = false;
  int repeat = 1;
  std::string family;  // only time this family (for profiling)
  std::string scene;   // also write mock screens here
};

// Cuts at commas and drops empty parts, so "spr_b,,spr_r," gives just "spr_b" and "spr_r". An
// empty part must not get through, since wanted would take it as a beginning of every name.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= s.size()) {
    const std::size_t comma = s.find(',', start);
    const std::size_t end = comma == std::string::npos ? s.size() : comma;
    if (end > start) parts.push_back(s.substr(start, end - start));
    // Steps past the comma. On the last part end is s.size(), so start becomes size + 1 and the
    // loop stops.
    start = end + 1;
  }
  return parts;
}

// Returns false, for main to print the usage, on an unknown option, an option missing its value, a
// second output path or no output path at all.
bool parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--only" && has_value) {
      o->only = split(argv[++i]);
    } else if (a == "--zoom" && has_value) {
      // atoi gives 0 for text that is no number, so the floor of 1 turns "--zoom x" into zoom 1.
      // It also keeps frame from dividing by a zero zoom.
      o->zoom = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--width" && has_value) {
      o->width = std::max(200, std::atoi(argv[++i]));
    } else if (a == "--repeat" && has_value) {
      o->repeat = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--family" && has_value) {
      o->family = argv[++i];
    } else if (a == "--scene" && has_value) {
      o->scene = argv[++i];
    } else if (a == "--light") {
      o->light = true;
    } else if (!a.empty() && a[0] != '-' && o->out.empty()) {
      o->out = a;
    } else {
      return false;
    }
  }
  return !o->out.empty();
}

bool wanted(const Options& o, const std::string& name) {
  if (o.only.empty()) return true;
  // rfind from position 0 can match only at the very start, which makes it a prefix test: "spr_b"
  // keeps "spr_bola" but not "xspr_b".
  return std::any_of(o.only.begin(), o.only.end(),
                     [&](const std::string& part) { return name.rfind(part, 0) == 0; });
}

// The sheet: an opaque image that frames are laid on, premultiplied over a checkerboard so
// that transparency shows.
class Sheet {
 public:
  Sheet(int width, bool light) : width_(width), light_(light) {}

  // Closes the row of frames in progress and writes the text on a 24 pixel band of its own, so the
  // frames that follow start below it at the left margin.
  void label(const std::string& text) {
    newline();
    const art::TextInk ink = art::text_ink(text, 18);
    grow(y_ + 24);
    for (int y = 0; y < ink.mask.height && y_ + y < height_; ++y)
      for (int x = 0; x < ink.mask.width && 8 + x < width_; ++x) {
        // The mask holds coverage from 0 to 1; it pulls the paper towards black on a light sheet
        // and towards white on a dark one.
        const float a = ink.mask.at(x, y);
        if (a > 0) blend(8 + x, y_ + y, light_ ? 0 : 255, a);
      }
    y_ += 24;
  }

  void frame(const rt::Image& img, int zoom) {
    const int w = img.width * zoom, h = img.height * zoom;
    // Wraps when the frame would run into the right margin: at width 1500, a 60 pixel frame at x
    // 1440 ends at 1500, past 1492, and moves down. A frame wider than the sheet stays at the
    // start of its row, because wrapping again would not help, and is cut at the edge below.
    if (x_ + w > width_ - 8 && x_ > 8) newline();
    // Must come before the pixels are written: rows below height_ don't exist yet.
    grow(y_ + h + 8);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int sx = x_ + x, sy = y_ + y;
        if (sx >= width_) continue;
        // Counted in sheet pixels from the frame's corner, so the squares stay 8 pixels wide at
        // whatever zoom.
        const bool check = ((x / 8) + (y / 8)) % 2 == 0;
        const unsigned bg = light_ ? (check ? 235 : 205) : (check ? 70 : 50);
        const rt::Pixel p = img.at(x / zoom, y / zoom);
        const unsigned a = rt::alpha_of(p);
        // Colours are already multiplied by alpha, so only the background is scaled: a channel of
        // 128 at alpha 128 over 70 gives 128 + 70 * 127 / 255 = 162.
        auto ch = [&](unsigned c) { return c + bg * (255 - a) / 255; };
        pixels_[std::size_t(sy) * width_ + sx] =
            rt::pack_rgba(ch(rt::red_of(p)), ch(rt::green_of(p)), ch(rt::blue_of(p)), 255);
      }
    x_ += w + 6;
    row_h_ = std::max(row_h_, h);
  }

  rt::Image image() const {
    rt::Image img(width_, height_);
    img.pixels = pixels_;
    return img;
  }

 private:
  // Adds the gap only if the row held something, so calling it on an empty row leaves y_ where it
  // was.
  void newline() {
    y_ += row_h_ + (row_h_ > 0 ? 8 : 0);
    x_ = 8;
    row_h_ = 0;
  }
  void grow(int h) {
    if (h <= height_) return;
    const rt::Pixel paper =
        light_ ? rt::pack_rgba(250, 250, 250, 255) : rt::pack_rgba(28, 28, 34, 255);
    // The width never changes, so the rows already drawn keep their places and the new ones are
    // appended as blank paper.
    pixels_.resize(std::size_t(width_) * h, paper);
    height_ = h;
  }
  void blend(int x, int y, unsigned v, float a) {
    rt::Pixel& d = pixels_[std::size_t(y) * width_ + x];
    // Worked in floats because v may be less than c, which would wrap in unsigned arithmetic.
    // Paper 28 towards 255 at a = 0.5 gives 141.
    auto ch = [&](unsigned c) { return unsigned(float(c) + (float(v) - float(c)) * a); };
    d = rt::pack_rgba(ch(rt::red_of(d)), ch(rt::green_of(d)), ch(rt::blue_of(d)), 255);
  }

  int width_;
  bool light_;
  // pixels_ holds width_ * height_ entries, row by row; grow changes both together.
  int height_ = 0;
  // Where the next frame's top left corner goes, and the tallest frame so far in the current row.
  int x_ = 8, y_ = 8, row_h_ = 0;
  std::vector<rt::Pixel> pixels_;
};

// Mock screens, to judge the looks together as the game shows them: the three weathers with a
// field of pieces, the launcher, the bar and the score, and the menu.
void put(rt::Image& screen, const rt::SpriteBank& bank, const char* name, int frame, double x,
         double y) {
  const rt::SpriteId id = bank.find(name);
  // A name the bank lacks is skipped, leaving the rest of the screen to be drawn.
  if (id < 0) return;
  const rt::Sprite& s = bank.get(id);
  if (s.frames.empty()) return;
  // Frame numbers wrap, so callers may pass more than the sprite has: frame 11 of a sprite with 4
  // frames is frame 3.
  const rt::Image& img = s.frames[std::size_t(frame) % s.frames.size()];
  // x and y say where the sprite's origin lands, not its corner.
  const int x0 = int(x - s.xorigin), y0 = int(y - s.yorigin);
  for (int j = 0; j < img.height; ++j)
    for (int i = 0; i < img.width; ++i) {
      const int sx = x0 + i, sy = y0 + j;
      // Clipped pixel by pixel, so sprites may hang over the screen's edges.
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) continue;
      const rt::Pixel p = img.at(i, j);
      const unsigned a = rt::alpha_of(p);
      rt::Pixel& d = screen.at(sx, sy);
      auto ch = [&](unsigned src, unsigned dst) { return src + dst * (255 - a) / 255; };
      d = rt::pack_rgba(ch(rt::red_of(p), rt::red_of(d)), ch(rt::green_of(p), rt::green_of(d)),
                        ch(rt::blue_of(p), rt::blue_of(d)), 255);
    }
}

// The text must be digits only, since each character minus '0' is used as the frame number. Digits
// advance by 0.8 of the sprite's width: for a sprite 50 wide, "12" counts as 80 wide and its
// digits are put at cx - 40 and cx.
void put_number(rt::Image& screen, const rt::SpriteBank& bank, const char* font,
                const std::string& text, double cx, double y) {
  const rt::SpriteId id = bank.find(font);
  if (id < 0) return;
  const rt::Sprite& s = bank.get(id);
  const double w = s.width * 0.8 * double(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    put(screen, bank, font, text[i] - '0', cx - w / 2 + s.width * 0.8 * double(i),
        y - s.height / 2.0);
}

rt::Image scene(const rt::SpriteBank& bank) {
  const char* backdrops[] = {"spr_fondo_dia", "spr_fondo_noche", "spr_fondo_lluvia"};
  // Six screens of 480 with five gaps of 10: the last starts at 5 * 490 = 2450 and ends at 2930,
  // the sheet's exact width.
  rt::Image sheet(480 * 6 + 50, 854);
  for (int b = 0; b < 6; ++b) {
    // Each screen is painted back to front, so the order of the put calls decides what covers
    // what.
    rt::Image screen(480, 854);
    if (b == 4) {
      // The level-select panel with a new-piece card and its piece, as the game places them.
      put(screen, bank, "spr_fondo_menu", 0, 0, 0);
      put(screen, bank, "spr_item_rayo", 0, 240, 249);
      put(screen, bank, "spr_base_rayo_izquierda", 0, 144, 216);
      put(screen, bank, "spr_base_rayo_derecha", 0, 336, 216);
      put(screen, bank, "spr_cartel_select_level", 0, 240, 520);
      put_number(screen, bank, "spr_fuente_cartel_level", "12", 240, 520 + 175);
      put_number(screen, bank, "spr_fuente_objetivo", "20000", 240, 520 + 250);
    } else if (b == 5) {
      // The end of a level: the completed panel with the bonus panel over its lower band.
      put(screen, bank, "spr_fondo_dia", 0, 0, 0);
      put(screen, bank, "spr_cuadrados_bonus", 0, 240, 840);
      put(screen, bank, "spr_cuadrados_bonus", 0, 240, 792);
      put(screen, bank, "spr_cartel_level_completed", 0, 240, 300);
      put(screen, bank, "spr_cartel_bonus", 0, 240, 300);
      put_number(screen, bank, "spr_fuente_bonus", "3000", 240, 300 + 135);
      put_number(screen, bank, "spr_fuente_multiplier", "3", 240, 620);
      put(screen, bank, "spr_fuente_multiplier", 10, 180, 620 - 65);
      put(screen, bank, "spr_item_bomba", 0, 240, 700);
      put(screen, bank, "spr_bomba", 0, 235, 653);
      put(screen, bank, "spr_rayo_new_item", 0, 235, 653);
    } else if (b == 3) {
      put(screen, bank, "spr_fondo_menu", 0, 0, 0);
      put(screen, bank, "spr_titulo", 0, 240, 170);
      put(screen, bank, "spr_btn_play_relax", 0, 240, 420);
      put(screen, bank, "spr_btn_play_arcade", 0, 240, 530);
      put(screen, bank, "spr_btn_musica", 0, 180, 660);
      put(screen, bank, "spr_btn_share", 0, 300, 660);
    } else {
      // Only b from 0 to 2 gets here, which keeps the index inside backdrops.
      put(screen, bank, backdrops[b], 0, 0, 0);
      // A fixed seed for each weather gives the same field on every run, so two sheets can be
      // compared.
      unsigned seed = 7u + unsigned(b);
      for (int row = 0; row < 6 + 2 * b; ++row)
        for (int col = 0; col < 10; ++col) {
          seed = seed * 1103515245u + 12345u;
          // Takes higher bits because the lowest bits of such a generator repeat after a few
          // steps. The screens draw from frames 0 to 7, 5 to 12 and 10 to 17, which shows more of
          // the set between them.
          const int colour = int((seed >> 16) % 8u) + b * 5;
          put(screen, bank, "spr_bola", colour, 24 + 48 * col, 24 + 48 * row);
        }
      const char* specials[] = {"spr_bomba",
                                "spr_roca",
                                "spr_mezclar",
                                "spr_tiempo",
                                "spr_hipervelocidad",
                                "spr_muelle",
                                "spr_agujero_de_gusano1",
                                "spr_multirayo",
                                "spr_bomba_vertical",
                                "spr_agujero_de_gusano2"};
      // Ten cells of 48 fill the 480 pixel row just under the balls; k also serves as the frame,
      // so animated pieces show different moments.
      for (int k = 0; k < 10; ++k)
        put(screen, bank, specials[k], k, 24 + 48 * k, 24 + 48 * (6 + 2 * b));
      put(screen, bank, "spr_base_rayo_izquierda", 0, 24, 24 + 48 * (7 + 2 * b));
      put(screen, bank, "spr_base_rayo_derecha", 0, 456, 24 + 48 * (7 + 2 * b));
      put(screen, bank, "spr_estela_abajo", 3, 216, 649 - 48 - 24);
      put(screen, bank, "spr_bola", 3, 216, 649 - 48);
      put(screen, bank, "spr_player", 0, 264, 649);
      put(screen, bank, "spr_bola", 5, 264, 649);
      put(screen, bank, "spr_limite_bajo", 0, 0, 668);
      put(screen, bank, "spr_barra", 0, 13, 744);
      put_number(screen, bank, "spr_fuente_score", "123450", 240, 825);
      put_number(screen, bank, "spr_fuente_objetivo", "20000", 60, 844);
      put_number(screen, bank, "spr_fuente_hscore", "987650", 420, 844);
      // Multiplying and wrapping scatters the drops without a random source: drop 5 lands at 485 %
      // 480 = 5 and 1055 % 660 = 395.
      if (b == 2)
        for (int i = 0; i < 40; ++i)
          put(screen, bank, "spr_lluvia", 0, (i * 97) % 480, (i * 211) % 660);
      if (b == 1) put(screen, bank, "spr_cartel_hurry_up", 0, 240, 427);
    }
    for (int y = 0; y < 854; ++y)
      for (int x = 0; x < 480; ++x)
        sheet.at(x + b * 490, y) = screen.at(x, y);
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: art_sheet OUT.png [--only NAME,NAME...] [--zoom N] [--width W] "
                 "[--light] [--repeat N] [--family NAME] [--scene SCENE.png]\n");
    return 2;
  }

  // Time the whole set as start-up builds it; the best of several runs hides the machine's noise.
  rt::SpriteBank bank;
  double best_ms = 1e9;
  // With a family chosen the full set is still built once, because the totals, the sheet and the
  // mock screens need it.
  for (int i = 0; i < (o.family.empty() ? o.repeat : 1); ++i) {
    // A new bank each run: a sprite is made only once per bank, so reusing one would leave later
    // runs little to measure.
    rt::SpriteBank fresh;
    const auto start = std::chrono::steady_clock::now();
    art::add_looks(fresh);
    // Inside the timed part, so that sprites registered to be made on first use are counted too.
    fresh.make_all();
    const auto end = std::chrono::steady_clock::now();
    best_ms = std::min(best_ms, std::chrono::duration<double, std::milli>(end - start).count());
    // Done after the clock has stopped. The bank kept is the last run's, whichever run was
    // fastest.
    bank = std::move(fresh);
  }
  // Where the time goes, family by family.
  struct Family {
    const char* name;
    void (*add)(rt::SpriteBank&);
  };
  static const Family families[] = {
      {"balls", art::add_ball_looks},   {"specials", art::add_special_looks},
      {"field", art::add_field_looks},  {"backdrops", art::add_backdrop_looks},
      {"panels", art::add_panel_looks}, {"cards", art::add_card_looks},
      {"menu", art::add_menu_looks},    {"glyphs", art::add_glyph_looks},
  };
  for (const Family& f : families) {
    if (!o.family.empty() && o.family != f.name) continue;
    double best = 1e9;
    for (int i = 0; i < o.repeat; ++i) {
      rt::SpriteBank scratch;
      const auto start = std::chrono::steady_clock::now();
      f.add(scratch);
      scratch.make_all();
      const auto end = std::chrono::steady_clock::now();
      best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::printf("  %-10s %6.1f ms\n", f.name, best);
  }
  std::size_t bytes = 0, frames = 0;
  // Counts pixel storage alone, over the whole bank; --only narrows the sheet, not these totals.
  for (int id = 0; id < bank.size(); ++id)
    for (const rt::Image& img : bank.get(id).frames) {
      bytes += img.pixels.size() * sizeof(rt::Pixel);
      ++frames;
    }
  std::printf("add_looks: %.1f ms, %d sprites, %zu frames, %.2f MB of frames\n", best_ms,
              bank.size(), frames, double(bytes) / (1024.0 * 1024.0));

  Sheet sheet(o.width, o.light);
  for (int id = 0; id < bank.size(); ++id) {
    const rt::Sprite& s = bank.get(id);
    if (!wanted(o, s.name)) continue;
    char text[200];
    // snprintf cuts a longer label to fit the buffer, terminator included.
    std::snprintf(text, sizeof text, "%s  %dx%d  origin %g,%g  box %g,%g-%g,%g  %zu frames",
                  s.name.c_str(), s.width, s.height, s.xorigin, s.yorigin, s.box.left, s.box.top,
                  s.box.right, s.box.bottom, s.frames.size());
    sheet.label(text);
    for (const rt::Image& img : s.frames)
      sheet.frame(img, o.zoom);
  }
  if (!o.scene.empty()) {
    const std::string scene_png = rt::encode_png(scene(bank));
    std::ofstream scene_out(o.scene, std::ios::binary);
    scene_out.write(scene_png.data(), std::streamsize(scene_png.size()));
  }
  const std::string png = rt::encode_png(sheet.image());
  std::ofstream out(o.out, std::ios::binary);
  out.write(png.data(), std::streamsize(png.size()));
  // A stream that failed to open stays failed through the write, so this one test covers a bad
  // path as well. Exit code 1 means the sheet was not written, 2 a wrong command line.
  if (!out) {
    std::fprintf(stderr, "art_sheet: cannot write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}
