// The buttons of the game's own screens (the pause screen, the settings, how to play) and of
// the HUD: each a labelled box with a name, tapped, or walked to with a focus and pressed. A
// screen keeps its buttons in a list in the order a focus walks them.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/fields.hpp"
#include "platform/input.hpp"
#include "platform/world.hpp"

namespace brelvonda {

struct Globals;

struct Button {
  std::string name;                   // what the screen does when it is pressed
  std::string label;                  // what it says; empty for a button that draws an icon instead
  double x = 0, y = 0, w = 0, h = 0;  // centre and size, in field pixels
  enum class Look { panel, round, small } look = Look::panel;
  bool lit = false;  // a switch that is on

  bool contains(double px, double py) const {
    return px >= x - w / 2 && px < x + w / 2 && py >= y - h / 2 && py < y + h / 2;
  }
};

// The first button that holds the point, or nullptr.
const Button* button_at(const std::vector<Button>& buttons, double x, double y);

// A button as the game draws it; a focused one has a bright ring.
void draw_button(rt::World& world, const Button& b, bool focused);
// Every button of the list, the one at focus with its ring.
void draw_buttons(rt::World& world, const std::vector<Button>& buttons, int focus);
// The room dimmed under a screen, and a panel behind its buttons.
void draw_screen_backing(rt::World& world, double top, double bottom, const std::string& title);

// Text in the world's ordinary font, centred on (x, y).
void draw_words(rt::World& world, double x, double y, const std::string& text, double scale,
                rt::Colour colour, double alpha = 1, rt::HAlign align = rt::HAlign::centre);
// The width of text in the ordinary font at a scale.
double words_width(rt::World& world, const std::string& text, double scale);
// Text centred on (x, y) at the scale, or smaller where it would be wider than width.
void draw_fitted_words(rt::World& world, double x, double y, const std::string& text, double scale,
                       double width, rt::Colour colour);
// Text broken at its spaces into centred lines no wider than width, the first on y and each
// next one line_gap lower (a word wider than width alone is made smaller).
void draw_wrapped_words(rt::World& world, double x, double y, const std::string& text, double scale,
                        double width, double line_gap, rt::Colour colour);

// One screen of buttons over the room.
class ButtonScreen {
 public:
  virtual ~ButtonScreen() = default;
  virtual const char* name() const = 0;
  // Its buttons as they stand now (labels follow the settings).
  virtual std::vector<Button> buttons(rt::World& world) const = 0;
  virtual void press(rt::World& world, const std::string& button) = 0;
  virtual void draw(rt::World& world) const = 0;
  // Whether the room stands still while it shows.
  virtual bool freezes() const { return false; }
  // The back key while it shows on top: it closes, unless the screen says otherwise.
  virtual void back(rt::World& world);
  // A screen that takes typed text has every key and character of a step, before its buttons.
  virtual bool takes_text() const { return false; }
  virtual void type(rt::World&, const rt::InputFrame&) {}
  // What it shows, for a test to read from a dump.
  virtual void fields(const Globals&, rt::Fields&) const {}

  // The button a keyboard or a gamepad has walked to, -1 for none.
  int focus = -1;
};

}  // namespace brelvonda
