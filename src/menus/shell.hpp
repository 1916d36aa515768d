// What the game shows around its rooms, outside the rules: the level's pause screen (its control
// drawn by the frontend, outside the field), the menu's settings button, the settings and how to
// play, the danger warning. It lives over the world (rt::Overlay): its taps never reach a kind, and
// the rooms' dumps and traces stay what they were unless the player uses it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/state.hpp"
#include "hud/danger.hpp"
#include "menus/buttons.hpp"
#include "platform/overlay.hpp"

namespace brelvonda {

class Shell : public rt::Overlay {
 public:
  void input(rt::World& world, rt::InputFrame& input) override;
  void step(rt::World& world) override;
  void draw(rt::World& world, rt::Canvas& canvas) override;
  bool pause(rt::World& world) override { return open_pause(world); }
  // While a level or the tutorial is played and no screen shows: the pause control, and in a
  // level the push of the next row (urgent while nothing can be collected).
  std::vector<rt::SideControl> side_controls(const rt::World& world) const override;
  void fields(rt::Fields& out) const override;

  // Freezes the level (or the tutorial) under the pause screen; false in a room with nothing to
  // pause, or when a screen already shows.
  bool open_pause(rt::World& world);
  // A screen over the ones that show; closing the last screen that froze the room thaws it.
  void open(rt::World& world, std::unique_ptr<ButtonScreen> screen);
  void close_top(rt::World& world);
  void close_all(rt::World& world);
  // Close every screen and go to another room (or this one again) without the room taking
  // another step.
  void leave(rt::World& world, const std::string& room);
  // The screen on top, or nullptr while none shows.
  ButtonScreen* top() const { return screens_.empty() ? nullptr : screens_.back().get(); }

  // The buttons that stand on the room itself (the menu's settings button), while no screen
  // shows.
  std::vector<Button> room_buttons(const rt::World& world) const;
  void press_room_button(rt::World& world, const std::string& name);
  // Whatever shows on top: a screen's buttons, or the room's.
  std::vector<Button> buttons(rt::World& world) const;
  void press(rt::World& world, const std::string& name);
  // The focus of the buttons that show, for a keyboard or a gamepad; -1 for none.
  int focus = -1;

  const DangerWarning& danger() const { return danger_; }

  // The hint asked for: the careful player's next collect and shot marked on the field until the
  // shot is taken (a tap in the shoot turn) or the level ends. False when none can be given.
  bool ask_hint(rt::World& world);

 private:
  void thaw_unless_frozen_by_a_screen(rt::World& world);
  std::vector<std::unique_ptr<ButtonScreen>> screens_;
  std::string room_;          // the room the screens and the warning belong to
  bool touch_taken_ = false;  // a touch held now went down on a screen or a button
  struct Hint {
    int collect = -1, shoot = -1;  // columns; collect is -1 when the shot was already held
  };
  std::optional<Hint> hint_;
  void draw_hint(rt::World& world) const;
  DangerWarning danger_;
  const Globals* globals_ = nullptr;  // the world's record, seen at the last step
};

// The game's shell, or nullptr when the world runs without one.
Shell* shell_of(rt::World& world);

// Pause the level being played, as its pause button does (the frontends' keys call this).
bool pause_game(rt::World& world);

// Whether this room is one that can be paused: a level or the tutorial.
bool is_play_room(const std::string& room);

// The screens.
std::unique_ptr<ButtonScreen> make_pause_screen();
std::unique_ptr<ButtonScreen> make_settings_screen();
std::unique_ptr<ButtonScreen> make_how_to_play_screen();
// The progress code: shown, to go on at another device, and entered, to take one in.
std::unique_ptr<ButtonScreen> make_progress_code_screen();
std::unique_ptr<ButtonScreen> make_code_entry_screen();

}  // namespace brelvonda
