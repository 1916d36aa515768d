// The progress code on the settings: one screen shows the code of what this device has reached,
// to be typed on another; the other takes a code typed here, and keeps the higher of each level
// and of the high score, the way the saves of two copies meet: nothing goes down.
#include <algorithm>
#include <cmath>

#include "core/progress.hpp"
#include "core/progress_code.hpp"
#include "core/state.hpp"
#include "menus/shell.hpp"

namespace brelvonda {

namespace {

constexpr double top_y = 110, code_y = 330, note_y = 470, take_y = 600, back_y = 760;
// The code's plate, and the width of what is written on it and under it.
constexpr double plate_left = 48, plate_margin = 16, note_width = 400;

// A code as this game shows it ("7CH2-9WAF-L3R"): the entry keeps no more characters than that,
// and no more symbols (a dash or a space is none).
const std::string& shown_code_form() {
  static const std::string form = make_progress_code({});
  return form;
}
bool is_separator(char c) {
  return c == '-' || c == ' ';
}

ProgressCode progress_of(const Globals& g) {
  ProgressCode p;
  p.nivel_arcade = std::clamp(std::floor(g.nivel_arcade), 1.0, last_level);
  p.nivel_relax = std::clamp(std::floor(g.nivel_relax), 1.0, last_level);
  p.hscore = std::clamp(std::floor(std::max(g.hscore, g.hscore_earned)), 0.0, highest_score);
  return p;
}

// The code large on a dark plate, in the game's ordinary font.
void draw_code(rt::World& world, const std::string& text, double y) {
  rt::Canvas& c = world.canvas();
  const double w = world.room_width();
  c.rectangle(plate_left, y - 44, w - plate_left, y + 44, rt::c_black, 0.9);
  draw_fitted_words(world, w / 2, y, text, 2.2, w - 2 * (plate_left + plate_margin), rt::c_white);
}

Button wide(const char* name, const char* label, double y) {
  return Button{name, label, 240, y, 340, 62};
}

class progress_code_screen : public ButtonScreen {
 public:
  const char* name() const override { return "progress_code"; }

  std::vector<Button> buttons(rt::World&) const override { return {wide("back", "Back", back_y)}; }

  void press(rt::World& world, const std::string& button) override {
    if (button == "back") shell_of(world)->close_top(world);
  }

  void draw(rt::World& world) const override {
    if (!world.canvas().active()) return;
    draw_screen_backing(world, top_y, back_y + 50, "Progress code");
    const ProgressCode p = progress_of(globals(world));
    draw_code(world, make_progress_code(p), code_y);
    draw_words(world, 240, note_y, "Enter it on another device", 1, rt::c_white);
    draw_words(world, 240, note_y + 36, "under Settings, Enter a code", 1, rt::c_white);
    draw_buttons(world, buttons(world), shell_of(world)->focus);
  }

  void fields(const Globals& g, rt::Fields& out) const override {
    out.put("code", make_progress_code(progress_of(g)));
  }
};

class code_entry_screen : public ButtonScreen {
 public:
  const char* name() const override { return "enter_code"; }

  std::vector<Button> buttons(rt::World&) const override {
    return {wide("take", "Take the code", take_y), wide("back", "Back", back_y)};
  }

  bool takes_text() const override { return true; }

  void type(rt::World& world, const rt::InputFrame& input) override {
    for (int k = 0; k < input.erase && !entry_.empty(); ++k)
      entry_.pop_back();
    const std::string& form = shown_code_form();
    const auto symbols_of = [](const std::string& text) {
      return std::count_if(text.begin(), text.end(), [](char c) { return !is_separator(c); });
    };
    for (const char ch : input.text) {
      if (entry_.size() >= form.size()) break;
      if (!is_separator(ch) && symbols_of(entry_) >= symbols_of(form)) continue;
      entry_ += ch;
    }
    if (!input.text.empty() || input.erase > 0) answer_.clear();
    if (std::find(input.keys.begin(), input.keys.end(), rt::Key::confirm) != input.keys.end()) {
      take(world);
    }
  }

  void press(rt::World& world, const std::string& button) override {
    if (button == "take") take(world);
    if (button == "back") shell_of(world)->close_top(world);
  }

  void draw(rt::World& world) const override {
    if (!world.canvas().active()) return;
    draw_screen_backing(world, top_y, back_y + 50, "Enter a code");
    draw_words(world, 240, code_y - 80, "Type the code, then Enter", 1, rt::c_white);
    draw_code(world, entry_ + "_", code_y);
    if (!answer_.empty()) {
      const rt::Colour colour = taken_ ? rt::Colour(0x60FF60) : rt::Colour(0x6060FF);
      draw_wrapped_words(world, 240, note_y, answer_, 1.2, note_width, 34, colour);
    }
    draw_buttons(world, buttons(world), shell_of(world)->focus);
  }

  void fields(const Globals&, rt::Fields& out) const override {
    out.put("entry", entry_);
    out.put("answer", answer_);
  }

 private:
  // A code read by the game's own reader: taken, each level and the high score kept at the
  // higher of the two and saved; refused, nothing changes.
  void take(rt::World& world) {
    ProgressCode code;
    std::string why;
    if (!read_progress_code(entry_, code, why)) {
      // The reason the command line gives, so that a slip can be found.
      answer_ = "Not a valid code: " + why;
      taken_ = false;
      return;
    }
    Globals& g = globals(world);
    g.nivel_arcade = std::max(g.nivel_arcade, code.nivel_arcade);
    g.nivel_relax = std::max(g.nivel_relax, code.nivel_relax);
    g.hscore = std::max(g.hscore, code.hscore);
    world.save_ini(g.kuki, progress_writes(code));
    answer_ = "Code taken";
    taken_ = true;
  }

  std::string entry_, answer_;
  bool taken_ = false;
};

}  // namespace

std::unique_ptr<ButtonScreen> make_progress_code_screen() {
  return std::make_unique<progress_code_screen>();
}

std::unique_ptr<ButtonScreen> make_code_entry_screen() {
  return std::make_unique<code_entry_screen>();
}

}  // namespace brelvonda
