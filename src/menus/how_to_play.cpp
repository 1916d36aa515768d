// How to play: the rules on a few cards, each with a picture drawn from the game's own looks.
#include <array>

#include "core/state.hpp"
#include "field/geometry.hpp"
#include "menus/shell.hpp"

namespace brelvonda {

namespace {

// Shows one card at a time from a fixed table, each pairing a title and five lines of text with a
// function that paints its picture. The screen's only state is the index of the current card: a
// press on an arrow button changes it, and the next draw reads it to pick the title, picture,
// lines and page number. The pictures are painted at fixed coordinates and change nothing in the
// game. The layout constants are shared by drawing and by the button list, so the two stay
// aligned.
constexpr double top_y = 110, text_y = 470, line_gap = 34, buttons_y = 760;
constexpr double bar_look_width = 454;  // spr_barra's width

// All five lines are drawn for every card, so an entry must fill them all: one left out would be a
// null pointer passed on as text.
struct Card {
  const char* title;
  std::array<const char*, 5> lines;
  void (*picture)(rt::World&);
};

void ball(rt::World& w, int colour, double x, double y) {
  w.canvas().sprite(w.sprite("spr_bola"), colour, x, y);
}

// The head follows the sign of the travel, with y growing downwards: from 345 to 390 its barbs end
// at 376, above the tip; from 390 to 280 they end at 294, below it. The colour goes back to white
// so that later drawing is not tinted.
void arrow(rt::World& w, double x, double from_y, double to_y) {
  rt::Canvas& c = w.canvas();
  c.set_colour(0x40E0FF);
  c.line(x, from_y, x, to_y, 5);
  const double tip = to_y > from_y ? 14 : -14;
  c.line(x, to_y, x - 12, to_y - tip, 5);
  c.line(x, to_y, x + 12, to_y - tip, 5);
  c.set_colour(rt::c_white);
}

void collect_and_shoot(rt::World& w) {
  for (int k = 0; k < 3; ++k)
    ball(w, k, 160, 230 + 48 * k);
  ball(w, 3, 320, 230);
  arrow(w, 160, 345, 390);
  arrow(w, 320, 390, 280);
  w.canvas().sprite(w.sprite("spr_player"), 0, 160, 415);
  ball(w, 2, 320, 415);
}

// The lower row leaves its middle place empty at x 216, and the arrow ends there at y 290, just
// under the middle ball of the row of three.
void three_in_a_line(rt::World& w) {
  for (int k = 0; k < 3; ++k)
    ball(w, 1, 168 + 48 * k, 250);
  ball(w, 0, 168, 298);
  ball(w, 4, 264, 298);
  ball(w, 1, 216, 400);
  arrow(w, 216, 370, 290);
}

void bar_and_line(rt::World& w) {
  rt::Canvas& c = w.canvas();
  for (int k = 0; k < 5; ++k)
    ball(w, k % 5, 144 + 48 * k, 260);
  // The line and the bar narrowed to the picture's width, inside the panel.
  constexpr double left = 40, width = 400;
  c.sprite(w.sprite("spr_limite_bajo"), 0, left, 330, width / grid::screen_width);
  c.sprite(w.sprite("spr_barra"), 0, left, 380, width / bar_look_width, 1.5);
}

// The figures are fixed samples, not the player's own; only the fonts come from the globals.
void target_and_best(rt::World& w) {
  const Globals& g = globals(w);
  rt::Canvas& c = w.canvas();
  c.set_font(g.fuente_objetivo);
  c.set_halign(rt::HAlign::left);
  c.text(60, 330, "20000");
  c.set_font(g.fuente_hscore);
  c.set_halign(rt::HAlign::right);
  c.text(420, 330, "116000");
  c.set_halign(rt::HAlign::centre);
  draw_words(w, 60, 300, "TARGET", 0.9, 0x98F0A8, 1, rt::HAlign::left);
  draw_words(w, 420, 300, "BEST", 0.9, 0xFFEC8A, 1, rt::HAlign::right);
}

// This button is only a picture: it is not in the screen's button list, so its empty name never
// reaches press.
void pause_and_back(rt::World& w) {
  Button pause{"", "II", 240, 320, 72, 72, Button::Look::round};
  draw_button(w, pause, false);
}

// The order here is the order of the pages. The lines are broken by hand, as each is drawn as it
// stands.
const Card cards[] = {
    {"Collect, then shoot",
     {"Tap a column: the launcher pulls", "its lowest ball down. Tap any",
      "column again: the ball flies up", "it and sticks below its lowest", "piece."},
     collect_and_shoot},
    {"Three in a line",
     {"Three or more of one colour in a", "row or a column vanish, and what",
      "hung only from them falls. Each", "ball is 1000 points, more when",
      "shot after shot clears (a chain)."},
     three_in_a_line},
    {"The bar and the red line",
     {"When the bar runs out a new row", "is pushed in at the top. A piece",
      "that reaches the red line fails", "the level. The line pulses when",
      "the field comes close to it."},
     bar_and_line},
    {"Target and best",
     {"Reach the target (bottom left) to", "complete the level; every empty",
      "row adds a bonus. Bottom right is", "your best. Fifty levels, in relax",
      "or arcade, each with its progress."},
     target_and_best},
    {"Pause, Back, settings",
     {"The pause button stops the level:", "resume, restart, menu, settings.",
      "Back leaves a level for the menu.", "The tutorial is relax's first",
      "level: relax goes on at level 2."},
     pause_and_back},
};
constexpr int card_count = int(sizeof cards / sizeof cards[0]);

class how_to_play_screen : public ButtonScreen {
 public:
  const char* name() const override { return "how_to_play"; }

  std::vector<Button> buttons(rt::World&) const override {
    return {
        {"previous", "<", 72, buttons_y, 64, 64, Button::Look::small},
        {"back", "Back", 240, buttons_y, 200, 62},
        {"next", ">", 408, buttons_y, 64, 64, Button::Look::small},
    };
  }

  void press(rt::World& world, const std::string& button) override {
    // Adding the count first keeps the index from going negative: from card 0 of 5, (0 + 5 - 1) %
    // 5 gives 4, the last card, while -1 % 5 would stay -1 and index before the table.
    if (button == "previous") card_ = (card_ + card_count - 1) % card_count;
    if (button == "next") card_ = (card_ + 1) % card_count;
    if (button == "back") shell_of(world)->close_top(world);
  }

  void draw(rt::World& world) const override {
    const Card& card = cards[card_];
    draw_screen_backing(world, top_y, buttons_y + 50, card.title);
    // The pictures draw straight on the canvas, so they are skipped while it is inactive.
    if (world.canvas().active()) card.picture(world);
    for (std::size_t k = 0; k < card.lines.size(); ++k)
      draw_words(world, 240, text_y + line_gap * double(k), card.lines[k], 1, rt::c_white);
    draw_words(world, 240, buttons_y - 64,
               std::to_string(card_ + 1) + " / " + std::to_string(card_count), 0.9, 0xC8C8C8);
    draw_buttons(world, buttons(world), shell_of(world)->focus);
  }

 private:
  // Stays within 0 to card_count - 1. Each screen made starts at the first card.
  int card_ = 0;
};

}  // namespace

std::unique_ptr<ButtonScreen> make_how_to_play_screen() {
  return std::make_unique<how_to_play_screen>();
}

}  // namespace brelvonda
