// The ten cards that introduce a new piece; the piece itself stands on the card's upper part,
// which is left clear.
#include "art/card_art.hpp"
#include "art/look_kit.hpp"

namespace art {

namespace {

const CardStyle item_card{hex(0x2C3274), hex(0x12163A), hex(0xF0C060)};

struct ItemCard {
  const char* sprite;
  const char* piece;
  const char* first;
  const char* second;  // empty when one line says it all
};

Layer card(const Layer& blank, const ItemCard& c) {
  // Works on a copy, because the same blank serves every card.
  Layer l = blank;
  draw_fitted_text(l, std::string("New piece: ") + c.piece, 200, 100, 360,
                   title_style(24, hex(0xFFF4C0), hex(0xFFC040)), 26);
  const LetterStyle body = body_style(19, hex(0xD6E4FF));
  // A lone line sits at 138, close to the middle of the pair at 128 and 150, so the text block
  // stays level between cards. The test reads the first character, so second must be an empty
  // string and not null.
  if (c.second[0] == '\0') {
    draw_fitted_text(l, c.first, 200, 138, 360, body, 22);
  } else {
    draw_fitted_text(l, c.first, 200, 128, 360, body, 22);
    draw_fitted_text(l, c.second, 200, 150, 360, body, 22);
  }
  return l;
}

}  // namespace

void add_card_looks(rt::SpriteBank& bank) {
  // Static because each look keeps a pointer into this table and reads it only when its card is
  // first drawn.
  static const ItemCard cards[] = {
      {"spr_item_bomba", "Bomb", "Shooting it costs points.", ""},
      {"spr_item_roca", "Rock", "It cannot be collected;", "shots stick below it."},
      {"spr_item_mezclar", "Shuffle", "Shooting it re-colours every ball.", ""},
      {"spr_item_agujero", "Wormhole", "Shots go in one end", "and come out the other."},
      {"spr_item_bomba_vertical", "Vertical bomb", "Collect it and fire it", "to clear a column."},
      {"spr_item_hipervelocidad", "Hyper speed", "Shooting it pushes", "a new row at once."},
      {"spr_item_tiempo", "Time", "Shooting it freezes the timer.", ""},
      {"spr_item_muelle", "Spring", "Your shot bounces back to you.", ""},
      {"spr_item_multirayo", "Multi-lightning", "Strikes every ball", "of your shot's colour."},
      {"spr_item_rayo", "Laser", "Do not shoot through its beam.", ""},
  };
  const auto blank = made_once<Layer>([] {
    Layer l = draw_card(400, 170, item_card);
    // A soft light on the upper part, where the piece itself comes to stand.
    for (int y = 6; y < 80; ++y)
      for (int x = 6; x < 394; ++x) {
        // An ellipse round (200, 38), reaching 150 pixels sideways and 34 up and down; d2 is 0 at
        // its middle and 1 on its rim.
        const float dx = (float(x) + 0.5f - 200) / 150, dy = (float(y) + 0.5f - 38) / 34;
        const float d2 = dx * dx + dy * dy;
        // Needed because the squared falloff below would grow again beyond the rim.
        if (d2 >= 1) continue;
        Rgba& p = l.at(x, y);
        // Strength falls from 0.16 at the middle to 0.04 at d2 = 0.5 and to nothing at the rim, so
        // no edge shows. Multiplying by the card's own alpha keeps the light off transparent
        // pixels.
        const float k = 0.16f * (1 - d2) * (1 - d2) * p.a;
        p = over(premultiply(hex(0xFFE8B0), k), p);
      }
    return l;
  });
  for (const ItemCard& c : cards) {
    add_look(bank, make_look(c.sprite, 400, 170, 200, 85),
             [blank, c = &c](rt::Sprite& s) { add_frame(s, card(blank->get(), *c)); });
  }
}

}  // namespace art
