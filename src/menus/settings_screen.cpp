// The settings, on two pages: the volumes of the music and of the effects, fewer flashes, how to
// play, the progress code shown and entered; then the game speed. The arrows beside Back turn
// the page, as how to play's turn its cards.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/number_text.hpp"
#include "core/progress.hpp"
#include "core/state.hpp"
#include "menus/shell.hpp"

namespace brelvonda {

namespace {

constexpr double top_y = 110;
// The first page.
constexpr double music_y = 250, effects_y = 350, flashes_y = 440, how_y = 520, code_y = 600,
                 enter_y = 680, back_y = 760;
// The second page: the game speed's four choices in a row under its name.
constexpr double speed_y = 290;
constexpr int page_count = 2;

struct SpeedChoice {
  const char* name;
  const char* label;
  double speed;  // Globals::game_speed
};
constexpr SpeedChoice speed_choices[] = {
    {"speed1", "x1", 1}, {"speed2", "x2", 2}, {"speed4", "x4", 4}, {"speed_off", "off", 0}};

std::string speed_text(double speed) {
  if (speed == 0) return "Game speed: timer off";
  return std::string("Game speed: x") + decimal(speed) + (speed == 1 ? "" : " (assisted)");
}
constexpr double step_by = 10;  // a tap on - or + moves a volume this much

class settings_screen : public ButtonScreen {
 public:
  const char* name() const override { return "settings"; }

  std::vector<Button> buttons(rt::World& world) const override {
    const auto small = [](const char* name, const char* label, double x, double y) {
      return Button{name, label, x, y, 64, 64, Button::Look::small};
    };
    const auto wide = [](const char* name, std::string label, double y, bool lit = false) {
      Button b{name, std::move(label), 240, y, 340, 62};
      b.lit = lit;
      return b;
    };
    std::vector<Button> shown;
    if (page_ == 0) {
      const bool fewer = world.reduced_flashes();
      std::string flashes = std::string("Fewer flashes: ") + (fewer ? "on" : "off");
      // Asked for by the system, it stays on whatever the setting says.
      if (world.reduced_flashes_asked()) flashes = "Fewer flashes: on (system)";
      shown = {
          small("music-", "-", 72, music_y),          small("music+", "+", 408, music_y),
          small("effects-", "-", 72, effects_y),      small("effects+", "+", 408, effects_y),
          wide("flashes", flashes, flashes_y, fewer), wide("how", "How to play", how_y),
          wide("code", "Progress code", code_y),      wide("enter", "Enter a code", enter_y),
      };
    } else {
      const double speed = globals(world).game_speed;
      for (std::size_t k = 0; k < std::size(speed_choices); ++k) {
        Button b =
            small(speed_choices[k].name, speed_choices[k].label, 96 + 96 * double(k), speed_y);
        b.lit = speed == speed_choices[k].speed;
        shown.push_back(b);
      }
    }
    shown.push_back(small("previous", "<", 72, back_y));
    shown.push_back(Button{"back", "Back", 240, back_y, 200, 62});
    shown.push_back(small("next", ">", 408, back_y));
    return shown;
  }

  void fields(const Globals&, rt::Fields& out) const override { out.put("page", page_ + 1); }

  void press(rt::World& world, const std::string& button) override {
    Globals& g = globals(world);
    const auto nudge = [&](double& volume, double by) {
      volume = std::clamp(volume + by, 0.0, 100.0);
      save_settings(world);
    };
    if (button == "music-") nudge(g.music_volume, -step_by);
    if (button == "music+") nudge(g.music_volume, step_by);
    if (button == "effects-") nudge(g.effects_volume, -step_by);
    if (button == "effects+") nudge(g.effects_volume, step_by);
    if (button == "flashes") {
      g.reduced_flashes = g.reduced_flashes == 1 ? 0 : 1;
      save_settings(world);
    }
    for (const SpeedChoice& choice : speed_choices)
      if (button == choice.name) {
        g.game_speed = choice.speed;
        // Set from the pause, a slower timer makes the level being played an assisted one.
        g.assisted = g.assisted || choice.speed != 1;
        save_settings(world);
      }
    if (button == "previous") page_ = (page_ + page_count - 1) % page_count;
    if (button == "next") page_ = (page_ + 1) % page_count;
    if (button == "how") shell_of(world)->open(world, make_how_to_play_screen());
    if (button == "code") shell_of(world)->open(world, make_progress_code_screen());
    if (button == "enter") shell_of(world)->open(world, make_code_entry_screen());
    if (button == "back") shell_of(world)->close_top(world);
  }

  void draw(rt::World& world) const override {
    const Globals& g = globals(world);
    draw_screen_backing(
        world, top_y, back_y + 50,
        "Settings " + std::to_string(page_ + 1) + " / " + std::to_string(page_count));
    if (page_ == 0) {
      draw_volume(world, "Music", g.music_volume, music_y, g.musica == 1);
      draw_volume(world, "Effects", g.effects_volume, effects_y, g.musica == 1);
    } else {
      draw_words(world, 240, speed_y - 64, speed_text(g.game_speed), 1, rt::c_white);
      draw_wrapped_words(world, 240, speed_y + 70,
                         "A slower timer, or none: the rows then come only with your push. "
                         "A best made slower is kept apart, as assisted.",
                         0.8, 380, 28, 0xC8C8C8);
    }
    draw_buttons(world, buttons(world), shell_of(world)->focus);
  }

 private:
  // The volume's name and a bar between its - and + buttons.
  static void draw_volume(rt::World& world, const char* label, double volume, double y,
                          bool sound_on) {
    rt::Canvas& c = world.canvas();
    if (!c.active()) return;
    std::string text = std::string(label) + " " + decimal(volume) + "%";
    if (!sound_on) text += " (sound off)";
    draw_words(world, 240, y - 20, text, 1, rt::c_white);
    const double x1 = 120, x2 = 360;
    c.rectangle(x1, y + 6, x2, y + 20, 0x402818, 1);
    c.rectangle(x1, y + 6, x1 + (x2 - x1) * volume / 100, y + 20, 0x40C0FF, 1);
  }

  int page_ = 0;
};

}  // namespace

std::unique_ptr<ButtonScreen> make_settings_screen() {
  return std::make_unique<settings_screen>();
}

}  // namespace brelvonda
