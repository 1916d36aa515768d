// The settings: the volumes of the music and of the effects, fewer flashes, how to play, the
// progress code shown and entered.
#include <algorithm>

#include "core/number_text.hpp"
#include "core/progress.hpp"
#include "core/state.hpp"
#include "menus/shell.hpp"

namespace brelvonda {

namespace {

constexpr double top_y = 110;
constexpr double music_y = 250, effects_y = 350, flashes_y = 440, how_y = 520, code_y = 600,
                 enter_y = 680, back_y = 760;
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
    const bool fewer = world.reduced_flashes();
    std::string flashes = std::string("Fewer flashes: ") + (fewer ? "on" : "off");
    // Asked for by the system, it stays on whatever the setting says.
    if (world.reduced_flashes_asked()) flashes = "Fewer flashes: on (system)";
    return {
        small("music-", "-", 72, music_y),
        small("music+", "+", 408, music_y),
        small("effects-", "-", 72, effects_y),
        small("effects+", "+", 408, effects_y),
        wide("flashes", flashes, flashes_y, fewer),
        wide("how", "How to play", how_y),
        wide("code", "Progress code", code_y),
        wide("enter", "Enter a code", enter_y),
        wide("back", "Back", back_y),
    };
  }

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
    if (button == "how") shell_of(world)->open(world, make_how_to_play_screen());
    if (button == "code") shell_of(world)->open(world, make_progress_code_screen());
    if (button == "enter") shell_of(world)->open(world, make_code_entry_screen());
    if (button == "back") shell_of(world)->close_top(world);
  }

  void draw(rt::World& world) const override {
    const Globals& g = globals(world);
    draw_screen_backing(world, top_y, back_y + 50, "Settings");
    draw_volume(world, "Music", g.music_volume, music_y, g.musica == 1);
    draw_volume(world, "Effects", g.effects_volume, effects_y, g.musica == 1);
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
};

}  // namespace

std::unique_ptr<ButtonScreen> make_settings_screen() {
  return std::make_unique<settings_screen>();
}

}  // namespace brelvonda
