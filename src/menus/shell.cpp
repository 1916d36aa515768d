#include "menus/shell.hpp"

#include "core/state.hpp"
#include "field/geometry.hpp"
#include "field/player.hpp"
#include "levels/barra.hpp"
#include "menus/menu.hpp"

namespace brelvonda {

// A screen's Back closes it and shows what lay under it; defined here, beside the stack of
// screens it pops, so that the buttons need not know the shell.
void ButtonScreen::back(rt::World& world) {
  if (Shell* shell = shell_of(world)) shell->close_top(world);
}

namespace {
// The menu's settings button stands beside the sound toggle. A level's pause control is no
// button of the field: every press inside the field belongs to its column, so the frontend draws
// the control outside it (side_controls), and the push of the next row beside it.
constexpr double settings_x = 60, settings_y = 660, settings_size = 80;

// Three sliders, the settings' sign.
void draw_settings_icon(rt::World& world, const Button& b) {
  rt::Canvas& c = world.canvas();
  const double knobs[] = {-8, 9, -2};
  for (int k = 0; k < 3; ++k) {
    const double y = b.y - 14 + 14 * k;
    c.rectangle(b.x - 20, y - 2, b.x + 20, y + 2, rt::c_white, 1);
    c.circle_colour(b.x + knobs[k], y, 6, rt::c_white, rt::c_white);
  }
}
}  // namespace

bool is_play_room(const std::string& room) {
  return room == "room_help1" || room.rfind("room_nivel_", 0) == 0;
}

Shell* shell_of(rt::World& world) {
  return dynamic_cast<Shell*>(world.layer());
}

bool pause_game(rt::World& world) {
  Shell* shell = shell_of(world);
  return shell && shell->open_pause(world);
}

void Shell::input(rt::World& world, rt::InputFrame& input) {
  globals_ = &globals(world);
  if (room_ != world.room_name()) {
    // A new room: whatever showed belonged to the last one.
    room_ = world.room_name();
    screens_.clear();
    danger_.reset();
    hint_.reset();
    focus = -1;
  }
  // A touch that went down on a screen or pressed a button is theirs until it is lifted: what
  // lay beneath (a failed level's panel, a column) never takes it as its own hold once the screen
  // is gone. The touches held are not told apart, so every one waits until all are lifted.
  if (touch_taken_) {
    if (input.held.empty()) {
      touch_taken_ = false;
    } else {
      input.held.clear();
    }
  }
  if (ButtonScreen* screen = top()) {
    // Everything goes to the screen on top; nothing reaches the room beneath.
    const std::vector<Button> shown = screen->buttons(world);
    const rt::InputFrame taken = input;
    input = {};
    if (!taken.pressed.empty()) touch_taken_ = true;
    if (screen->takes_text()) {
      screen->type(world, taken);
      if (top() != screen) return;  // it closed
      // Backspace is the back key too; while text is typed it erases instead.
      if (taken.erase > 0) return;
    }
    if (taken.back) {
      screen->back(world);
      return;
    }
    for (const rt::Touch& t : taken.pressed) {
      if (const Button* b = button_at(shown, t.x, t.y)) {
        press(world, b->name);
        return;  // the screens may have changed
      }
    }
    return;
  }
  const std::vector<Button> shown = room_buttons(world);
  if (shown.empty()) return;
  std::vector<rt::Touch> kept;
  std::string pressed;
  for (const rt::Touch& t : input.pressed) {
    const Button* b = button_at(shown, t.x, t.y);
    if (!b) {
      kept.push_back(t);
    } else if (pressed.empty()) {
      pressed = b->name;
    }
  }
  if (pressed.empty()) return;
  // The touch that pressed a button is the button's alone: no column or panel beneath sees it.
  input.pressed = kept;
  input.held.clear();
  touch_taken_ = true;
  press_room_button(world, pressed);
}

void Shell::step(rt::World& world) {
  Globals& g = globals(world);
  // The sound setting is the master switch of every sound; the volumes scale what it lets through.
  const double on = g.musica == 1 ? 1 : 0;
  world.audio().set_gains(on * g.effects_volume / 100, on * g.music_volume / 100);
  world.set_reduced_flashes_chosen(g.reduced_flashes == 1);
  if (!world.frozen()) danger_.step(world);
  // The hint is over once its shot is taken, or the level has ended.
  if (hint_ && ((g.pulsado && g.turn_is(Turn::shoot)) || g.phase != LevelPhase::playing)) {
    hint_.reset();
  }
}

bool Shell::ask_hint(rt::World& world) {
  const Globals& g = globals(world);
  if (!g.hooks.hint || top() || world.frozen() || g.pulsado || g.phase != LevelPhase::playing ||
      world.room_name().rfind("room_nivel_", 0) != 0) {
    return false;
  }
  Hint h;
  if (!g.hooks.hint(world, h.collect, h.shoot)) return false;
  hint_ = h;
  globals(world).assisted = true;  // a level won with a hint is an assisted one
  return true;
}

// The column to collect from framed in cyan with a mark under it, the column to shoot up in gold
// with an arrow up at the bottom line.
void Shell::draw_hint(rt::World& world) const {
  if (!hint_) return;
  rt::Canvas& c = world.canvas();
  const auto column = [&](int k, rt::Colour colour, bool arrow) {
    if (k < 0) return;
    const double l = grid::column_left(k), r = l + grid::cell, cx = grid::column_x(k);
    const double bottom = grid::bottom_line_y;
    c.rectangle(l + 3, 0, r - 3, bottom, colour, 0.16);
    for (const double x : {l + 3, r - 7})
      c.rectangle(x, 0, x + 4, bottom, colour, 0.85);
    const double y = bottom - 30;
    const rt::FanVertex up[] = {
        {cx, y - 16, colour, 1}, {cx - 14, y + 10, colour, 1}, {cx + 14, y + 10, colour, 1}};
    const rt::FanVertex down[] = {
        {cx, y + 10, colour, 1}, {cx - 14, y - 16, colour, 1}, {cx + 14, y - 16, colour, 1}};
    c.triangle_fan(arrow ? up : down, 3);
  };
  constexpr rt::Colour cyan = 0xF0E040;  // blue 240, green 224, red 64
  constexpr rt::Colour gold = 0x40D0FF;
  column(hint_->collect, cyan, false);
  column(hint_->shoot, gold, true);
}

void Shell::draw(rt::World& world, rt::Canvas& canvas) {
  if (!canvas.active()) return;
  // Frozen, the room's last frame already shows the warning and the hint as they stood.
  if (!world.frozen()) {
    danger_.draw(world);
    draw_hint(world);
  }
  if (const ButtonScreen* screen = top()) {
    screen->draw(world);
    return;
  }
  const std::vector<Button> shown = room_buttons(world);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const Button& b = shown[k];
    draw_button(world, b, int(k) == focus);
    if (b.name == "settings") draw_settings_icon(world, b);
  }
}

void Shell::fields(rt::Fields& out) const {
  if (const ButtonScreen* screen = top()) {
    out.put("screen", screen->name());
    if (globals_) screen->fields(*globals_, out);
  }
  if (const ButtonScreen* screen = top();
      screen && globals_ && std::string(screen->name()) == "settings") {
    // What the settings show, for a test to read.
    const Globals& g = *globals_;
    out.put("music_volume", g.music_volume);
    out.put("effects_volume", g.effects_volume);
    out.put("reduced_flashes", g.reduced_flashes);
  }
  if (danger_.active()) out.put("danger", true);
  if (hint_) {
    rt::Fields hint;
    hint.put("collect", hint_->collect);
    hint.put("shoot", hint_->shoot);
    out.put("hint", hint);
  }
}

std::vector<Button> Shell::room_buttons(const rt::World& world) const {
  const std::string& room = world.room_name();
  if (room == "room_menu") {
    // It comes with the sound toggle beside it.
    const btn_musica* toggle = world.first<btn_musica>();
    if (toggle && toggle->image_alpha >= 0.5) {
      return {{"settings", "", settings_x, settings_y, settings_size, settings_size,
               Button::Look::round}};
    }
  }
  return {};
}

std::vector<rt::SideControl> Shell::side_controls(const rt::World& world) const {
  if (!is_play_room(world.room_name()) || globals(world).phase != LevelPhase::playing || top()) {
    return {};
  }
  std::vector<rt::SideControl> shown{{rt::Key::pause}};
  if (world.exists<barra>()) shown.push_back({rt::Key::push, nothing_to_collect(world)});
  if (globals(world).hooks.hint && world.room_name().rfind("room_nivel_", 0) == 0) {
    shown.push_back({rt::Key::hint});
  }
  return shown;
}

void Shell::press_room_button(rt::World& world, const std::string& name) {
  if (name == "settings") open(world, make_settings_screen());
}

std::vector<Button> Shell::buttons(rt::World& world) const {
  if (const ButtonScreen* screen = top()) return screen->buttons(world);
  return room_buttons(world);
}

void Shell::press(rt::World& world, const std::string& name) {
  if (ButtonScreen* screen = top()) {
    screen->press(world, name);
  } else {
    press_room_button(world, name);
  }
}

bool Shell::open_pause(rt::World& world) {
  if (!is_play_room(world.room_name()) || top()) return false;
  open(world, make_pause_screen());
  return true;
}

void Shell::open(rt::World& world, std::unique_ptr<ButtonScreen> screen) {
  room_ = world.room_name();
  if (screen->freezes()) world.freeze();
  screens_.push_back(std::move(screen));
  focus = -1;
}

void Shell::close_top(rt::World& world) {
  if (screens_.empty()) return;
  screens_.pop_back();
  focus = -1;
  thaw_unless_frozen_by_a_screen(world);
}

void Shell::close_all(rt::World& world) {
  screens_.clear();
  focus = -1;
  thaw_unless_frozen_by_a_screen(world);
}

void Shell::leave(rt::World& world, const std::string& room) {
  // The room stays frozen until it is gone: not one more step of it runs.
  screens_.clear();
  focus = -1;
  world.goto_room(room);
}

void Shell::thaw_unless_frozen_by_a_screen(rt::World& world) {
  for (const auto& s : screens_) {
    if (s->freezes()) return;
  }
  world.thaw();
}

}  // namespace brelvonda
