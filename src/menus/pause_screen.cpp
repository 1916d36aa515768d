// The pause screen of a level or the tutorial: the room stands still under it.
#include "core/level_table.hpp"
#include "core/object.hpp"
#include "core/progress.hpp"
#include "menus/shell.hpp"

namespace brelvonda {

namespace {

constexpr double column_x = 240, first_y = 300, spacing = 78, width = 320, height = 62;

const char* on_off(bool on) {
  return on ? "on" : "off";
}

// The level number of a level room, 0 for another room.
double level_of(const std::string& room) {
  const std::string prefix = "room_nivel_";
  if (room.rfind(prefix, 0) != 0) return 0;
  return std::stod(room.substr(prefix.size()));
}

class pause_screen : public ButtonScreen {
 public:
  const char* name() const override { return "pause"; }
  bool freezes() const override { return true; }

  std::vector<Button> buttons(rt::World& world) const override {
    const Globals& g = globals(world);
    const auto row = [](int k, const char* name, std::string label, bool lit = false) {
      Button b{name, std::move(label), column_x, first_y + spacing * k, width, height};
      b.lit = lit;
      return b;
    };
    return {
        row(0, "resume", "Resume"),
        row(1, "restart", "Restart level"),
        row(2, "menu", "Menu"),
        row(3, "settings", "Settings"),
        row(4, "sound", std::string("Sound: ") + on_off(g.musica == 1), g.musica == 1),
        row(5, "flashes", std::string("Fewer flashes: ") + on_off(world.reduced_flashes()),
            world.reduced_flashes()),
    };
  }

  void press(rt::World& world, const std::string& button) override {
    Shell& shell = *shell_of(world);
    Globals& g = globals(world);
    if (button == "resume") {
      shell.close_top(world);
    } else if (button == "restart") {
      restart(world, shell);
    } else if (button == "menu") {
      shell.leave(world, "room_menu");
    } else if (button == "settings") {
      shell.open(world, make_settings_screen());
    } else if (button == "sound") {
      g.musica = g.musica == 1 ? 0 : 1;
      save_musica(world);
    } else if (button == "flashes") {
      g.reduced_flashes = g.reduced_flashes == 1 ? 0 : 1;
      save_settings(world);
    }
  }

  // The back key does in a paused level what it does in a level: it opens the menu.
  void back(rt::World& world) override { shell_of(world)->leave(world, "room_menu"); }

  void draw(rt::World& world) const override {
    draw_screen_backing(world, first_y - 130, first_y + spacing * 5 + 56, "Paused");
    draw_buttons(world, buttons(world), shell_of(world)->focus);
  }

 private:
  // The level again from its start, as the level-select panel opens it: its row of the level
  // table and its room, the level's music stopped so that the new weather picks its own. A level
  // already won is played again as an earlier level, whose win keeps its best and moves no
  // progress: its panel has raised the mode's level (or, at the last level, set it back to the
  // first), and a second win must not count again. A failed level is tried again as it was.
  static void restart(rt::World& world, Shell& shell) {
    Globals& g = globals(world);
    const std::string room = world.room_name();
    if (!g.replay_level) {
      if (game_completed(g.phase)) g.replay_level = g.total_niveles;
      if (level_completed(g.phase)) g.replay_level = g.level_counter() - 1;
    }
    stop_weather_musics(world);
    if (const double n = level_of(room); n > 0) load_level_row(world, n);
    shell.leave(world, room);
  }
};

}  // namespace

std::unique_ptr<ButtonScreen> make_pause_screen() {
  return std::make_unique<pause_screen>();
}

}  // namespace brelvonda
