// The panels of the level's end, the level select and the tutorial.
#include "art/card_art.hpp"
#include "art/look_kit.hpp"

namespace art {

namespace {

const Rgb white_gold_top = hex(0xFFFFFF), white_gold_bottom = hex(0xFFE48A);
const Rgb body_blue = hex(0xD6E4FF);

const CardStyle failed_card{hex(0x6A2230), hex(0x2A0A14), hex(0xFF8A80)};
const CardStyle completed_card{hex(0x22528A), hex(0x0E2244), hex(0xFFD060)};
const CardStyle game_card{hex(0x53307E), hex(0x1C0E3C), hex(0xFFD060)};
const CardStyle select_card{hex(0x24568E), hex(0x0E2444), hex(0x9AD0FF)};
const CardStyle help_card{hex(0x1E5E6E), hex(0x0A2832), hex(0x80F0E0)};

// What to tap to go on: large white lettering on a dark pill, so that it reads at phone size.
void draw_tap_hint(Layer& l, const std::string& text, float cx, float cy, float size) {
  const TextInk ink = text_ink(text, size);
  const float half_w = float(ink.right - ink.left) / 2 + size * 0.8f, half_h = size * 0.72f;
  draw_inset(l, cx - half_w, cy - half_h, cx + half_w, cy + half_h, half_h, hex(0x040A1C), 0.6f);
  draw_text(l, text, cx, cy, title_style(size, hex(0xFFFFFF), hex(0xDCEAFF)));
}

Layer level_failed() {
  Layer l = draw_card(400, 260, failed_card);
  draw_text(l, "Level failed", 200, 82, title_style(40, hex(0xFFE0D0), hex(0xFF6A50)));
  draw_inset(l, 70, 128, 330, 131, 1.5f, {0, 0, 0}, 0.4f);
  draw_fitted_text(l, "Hold to try again", 200, 180, 340, body_style(24, body_blue), 28);
  return l;
}

// The band from 260 down (the origin's y + 90 and below) stays empty for the bonus panel.
Layer level_completed() {
  Layer l = draw_card(400, 340, completed_card);
  draw_text(l, "Level completed!", 200, 50, title_style(36, white_gold_top, white_gold_bottom));
  draw_gold_star(l, 130, 132, 24);
  draw_gold_star(l, 200, 118, 32);
  draw_gold_star(l, 270, 132, 24);
  draw_tap_hint(l, "Tap to continue", 200, 218, 26);
  return l;
}

// A sunken box under its "BONUS" label; the bonus number is drawn in the box's middle, so the
// label sits above the box, clear of the number.
Layer bonus() {
  Layer l(280, 92);
  draw_inset(l, 3, 25, 277, 89, 14, hex(0x060A18), 0.85f);
  LetterStyle label = body_style(16, hex(0xFFD060));
  label.outline = 1.2f;
  draw_text(l, "BONUS", 140, 12, label);
  return l;
}

Layer game_completed() {
  Layer l = draw_card(400, 300, game_card);
  draw_text(l, "Game completed!", 200, 54, title_style(38, white_gold_top, white_gold_bottom));
  draw_fitted_text(l, "You cleared all 50 levels", 200, 118, 350, body_style(24, body_blue), 28);
  for (int i = 0; i < 5; ++i)
    draw_gold_star(l, 120 + 40 * float(i), i % 2 == 0 ? 178 : 170, 15);
  draw_tap_hint(l, "Tap to return to the menu", 200, 244, 24);
  return l;
}

// Origin (200, 20): the level number goes at 195 (inside its plate) and "Get N points" at 270,
// both kept clear.
Layer select_level() {
  Layer l = draw_card(400, 350, select_card);
  draw_text(l, "Level", 200, 60, title_style(40, white_gold_top, white_gold_bottom));
  draw_inset(l, 90, 134, 310, 254, 18, hex(0x040C20), 0.45f);
  draw_tap_hint(l, "Tap to play", 200, 314, 26);
  return l;
}

Layer help(const Layer& blank, const char* first, const char* second) {
  Layer l = blank;
  draw_fitted_text(l, first, 200, 74, 350, body_style(24, hex(0xFFFFFF)), 28);
  draw_fitted_text(l, second, 200, 132, 350, body_style(22, hex(0xBFF6EC)), 26);
  return l;
}

}  // namespace

void add_panel_looks(rt::SpriteBank& bank) {
  struct Panel {
    const char* name;
    int w, h;
    double ox, oy;
    Layer (*draw)();
  };
  static const Panel panels[] = {
      {"spr_cartel_level_failed", 400, 260, 200, 130, level_failed},
      {"spr_cartel_level_completed", 400, 340, 200, 170, level_completed},
      {"spr_cartel_bonus", 280, 92, 140, -78, bonus},
      {"spr_cartel_game_completed", 400, 300, 200, 150, game_completed},
      {"spr_cartel_select_level", 400, 350, 200, 20, select_level},
  };
  for (const Panel& p : panels) {
    add_look(bank, make_look(p.name, p.w, p.h, p.ox, p.oy),
             [draw = p.draw](rt::Sprite& s) { add_frame(s, draw()); });
  }
  const auto blank = made_once<Layer>([] { return draw_card(400, 200, help_card); });
  add_look(bank, make_look("spr_cartel_help1", 400, 200, 200, 100), [blank](rt::Sprite& s) {
    add_frame(s, help(blank->get(), "Tap the glowing column",
                      "to pull its lowest ball into the launcher"));
  });
  add_look(bank, make_look("spr_cartel_help2", 400, 200, 200, 100), [blank](rt::Sprite& s) {
    add_frame(s, help(blank->get(), "Now tap the glowing column to shoot it up:",
                      "three of a colour in a line vanish!"));
  });
}

}  // namespace art
