/*
 * Finds, measures and draws the labelled boxes and text that the button screens are made of. Text
 * passes through layers: wrapping splits it into lines, fitting shrinks a line that is too wide,
 * and draw_words puts it on the canvas. Drawing does nothing while the canvas is inactive. The
 * font, colour, alpha and alignment are shared canvas state, so the order of calls matters to
 * whoever draws next.
 */
#include "menus/buttons.hpp"

namespace brelvonda {

// Where buttons overlap, the earlier one in the list wins. The result points into the list, so the
// list must outlive it; do not pass a temporary and keep the pointer.
const Button* button_at(const std::vector<Button>& buttons, double x, double y) {
  for (const Button& b : buttons) {
    if (b.contains(x, y)) return &b;
  }
  return nullptr;
}

void draw_words(rt::World& world, double x, double y, const std::string& text, double scale,
                rt::Colour colour, double alpha, rt::HAlign align) {
  rt::Canvas& c = world.canvas();
  const rt::FontId font = world.fonts().find("font0");
  if (!c.active() || !world.fonts().valid(font)) return;
  c.set_font(font);
  c.set_colour(colour);
  c.set_alpha(alpha);
  c.set_halign(align);
  c.text(x, y, text, scale, scale);
  // Alignment, alpha and colour go back to fixed defaults, not to what the caller had set; the
  // font stays changed.
  c.set_halign(rt::HAlign::centre);
  c.set_alpha(1);
  c.set_colour(rt::c_white);
}

// Measuring sets the canvas font as a side effect. Without a valid font the width is 0, which the
// fitting code takes as text that fits.
double words_width(rt::World& world, const std::string& text, double scale) {
  rt::Canvas& c = world.canvas();
  const rt::FontId font = world.fonts().find("font0");
  if (!world.fonts().valid(font)) return 0;
  c.set_font(font);
  return c.text_width(text) * scale;
}

void draw_fitted_words(rt::World& world, double x, double y, const std::string& text, double scale,
                       double width, rt::Colour colour) {
  if (!world.canvas().active()) return;
  // Width grows in step with scale, so one division is enough: text 500 wide at scale 2 with 400
  // allowed is drawn at 1.6.
  const double wide = words_width(world, text, scale);
  draw_words(world, x, y, text, wide > width ? scale * width / wide : scale, colour);
}

void draw_wrapped_words(rt::World& world, double x, double y, const std::string& text, double scale,
                        double width, double line_gap, rt::Colour colour) {
  if (!world.canvas().active()) return;
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t space = text.find(' ', from);
    const std::string word =
        text.substr(from, space == std::string::npos ? std::string::npos : space - from);
    // Steps over one space only. A double space yields an empty word, which keeps the extra space
    // inside a line.
    from = space == std::string::npos ? text.size() : space + 1;
    std::string longer = line;
    if (!longer.empty()) longer += ' ';
    longer += word;
    // A word is placed on an empty line whatever its width; without that test an overlong first
    // word would draw an empty line and move everything down.
    if (!line.empty() && words_width(world, longer, scale) > width) {
      draw_fitted_words(world, x, y, line, scale, width, colour);
      y += line_gap;
      line = word;
    } else {
      line = longer;
    }
  }
  // The loop draws a line only when the next word overflows it, so the last line is still waiting
  // here.
  if (!line.empty()) draw_fitted_words(world, x, y, line, scale, width, colour);
}

namespace {
constexpr double title_margin = 16;
constexpr rt::Colour face = 0x6A3A24, face_lit = 0x3C8A3A, rim = 0xE8C8A8, ring = 0x40E0FF;

// A box with rounded corners made of a rectangle and four corner circles.
void rounded_box(rt::Canvas& c, double x1, double y1, double x2, double y2, double r,
                 rt::Colour colour) {
  c.rectangle(x1 + r, y1, x2 - r, y2, colour, c.alpha());
  c.rectangle(x1, y1 + r, x2, y2 - r, colour, c.alpha());
  for (double cx : {x1 + r, x2 - r})
    for (double cy : {y1 + r, y2 - r})
      c.circle_colour(cx, cy, r, colour, colour);
}
}  // namespace

void draw_button(rt::World& world, const Button& b, bool focused) {
  rt::Canvas& c = world.canvas();
  if (!c.active()) return;
  const double x1 = b.x - b.w / 2, y1 = b.y - b.h / 2, x2 = b.x + b.w / 2, y2 = b.y + b.h / 2;
  // Half the height as radius turns the ends of a round button into half circles.
  const double r = b.look == Button::Look::round ? b.h / 2 : 12;
  // The boxes are painted from the largest inwards, so what stays visible is a 5 pixel ring and a
  // 3 pixel rim. The radius changes by the same amounts, which keeps the corners concentric.
  if (focused) rounded_box(c, x1 - 5, y1 - 5, x2 + 5, y2 + 5, r + 5, ring);
  rounded_box(c, x1, y1, x2, y2, r, rim);
  rounded_box(c, x1 + 3, y1 + 3, x2 - 3, y2 - 3, r - 3, b.lit ? face_lit : face);
  if (!b.label.empty()) {
    const double scale = b.look == Button::Look::panel ? 1.15 : 1.3;
    draw_words(world, b.x, b.y, b.label, scale, rt::c_white);
  }
}

// A focus of -1 matches no index, so no button gets a ring.
void draw_buttons(rt::World& world, const std::vector<Button>& buttons, int focus) {
  for (std::size_t k = 0; k < buttons.size(); ++k)
    draw_button(world, buttons[k], int(k) == focus);
}

// The title may take the room's width less 80, that is 24 of panel inset and 16 of margin on each
// side; a longer one is shrunk.
void draw_screen_backing(rt::World& world, double top, double bottom, const std::string& title) {
  rt::Canvas& c = world.canvas();
  if (!c.active()) return;
  const double w = world.room_width(), h = world.room_height();
  c.rectangle(0, 0, w, h, rt::c_black, 0.6);
  c.rectangle(24, top, w - 24, bottom, 0x201008, 0.85);
  c.rectangle(24, top, w - 24, top + 3, rim, 1);
  c.rectangle(24, bottom - 3, w - 24, bottom, rim, 1);
  // The title keeps a margin inside the panel, however long it is.
  draw_fitted_words(world, w / 2, top + 48, title, 2, w - 2 * (24 + title_margin), rt::c_white);
}

}  // namespace brelvonda
