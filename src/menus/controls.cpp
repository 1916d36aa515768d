#include "menus/controls.hpp"

#include <algorithm>
#include <cmath>

#include "core/state.hpp"
#include "field/geometry.hpp"
#include "field/player.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_select_level.hpp"
#include "menus/shell.hpp"

namespace brelvonda {

namespace {

bool is_move(rt::Key k) {
  return k == rt::Key::left || k == rt::Key::right || k == rt::Key::up || k == rt::Key::down;
}

const rt::KindEvents& events_of(const rt::World& w, const rt::Instance& i) {
  return w.kind_info(i.kind())->events;
}

// A panel takes a press anywhere or a touch held anywhere; a button, a press on itself.
bool is_panel(const rt::World& w, const rt::Instance& i) {
  const rt::KindEvents& e = events_of(w, i);
  return e.press_anywhere || e.held_anywhere;
}

// Where a finger presses a kind's button: its origin when that is on it (a panel's origin is
// its title, clear of what a press there may do otherwise), else the middle of its box.
rt::Touch press_point(const rt::Instance& i, const rt::Box& b) {
  if (i.contains(i.x, i.y)) return {i.x, i.y};
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

bool screen_shows(rt::World& w) {
  const Shell* shell = shell_of(w);
  return shell && shell->top();
}

// The kinds' panels that show, or else their buttons.
std::vector<KeyTarget> kind_targets(const rt::World& w, bool panels) {
  std::vector<KeyTarget> out;
  for (rt::Instance* i : w.instances()) {
    rt::Box b;
    if (!i->visible || !i->bounds(b)) continue;
    const bool panel = is_panel(w, *i);
    if (panel != panels || (!panel && !events_of(w, *i).press)) continue;
    out.push_back({i, "", i->id(), press_point(*i, b), b});
  }
  return out;
}

// The room's field, when the keys aim at its columns: a launcher, and no panel or screen over it.
bool aims_at_field(rt::World& w) {
  return w.exists<player>() && !screen_shows(w) && kind_targets(w, true).empty();
}

int launcher_column(const rt::World& w) {
  const player* p = w.first<player>();
  if (!p) return 4;
  const int k = static_cast<int>(std::floor(p->x / grid::cell));
  return std::clamp(k, 0, grid::columns - 1);
}

KeyState& state_of(rt::World& w) {
  KeyState& k = globals(w).keys;
  // A new room starts with the cursor over the launcher and the focus on its first button, and
  // so does a screen that comes or goes.
  const Shell* shell = shell_of(w);
  const void* screen = shell ? shell->top() : nullptr;
  if (k.room != w.room_name() || k.screen != screen) {
    if (k.room != w.room_name()) k.column = -1;
    k.room = w.room_name();
    k.screen = screen;
    k.focus = 0;
  }
  return k;
}

void add_touch(rt::InputFrame& in, rt::Touch t) {
  in.pressed.push_back(t);
  in.held.push_back(t);
}

void field_key(rt::World& w, KeyState& k, rt::Key key, bool was_shown, rt::InputFrame& in) {
  if (k.column < 0) k.column = launcher_column(w);
  // The first key only shows where the cursor is: a tap of a column not seen is no shot.
  if (!was_shown) return;
  if (key == rt::Key::confirm) {
    add_touch(in, {grid::column_x(k.column), key_tap_y});
    return;
  }
  if (key == rt::Key::left) k.column = std::max(0, k.column - 1);
  if (key == rt::Key::right) k.column = std::min(grid::columns - 1, k.column + 1);
}

void focus_key(rt::World& w, KeyState& k, rt::Key key, bool was_shown, rt::InputFrame& in) {
  const std::vector<KeyTarget> targets = focus_targets(w);
  KeyTarget now;
  if (!focused(w, now) || !was_shown) return;  // the first key only shows the focus
  if (key == rt::Key::confirm) {
    add_touch(in, now.at);
    return;
  }
  if (!is_move(key)) return;
  // Left and Right step the level on the level-select panel.
  if (auto* panel = dynamic_cast<cartel_select_level*>(now.instance);
      panel && (key == rt::Key::left || key == rt::Key::right)) {
    panel->step_level(key == rt::Key::left ? -1 : 1);
    return;
  }
  const auto at = std::find_if(targets.begin(), targets.end(),
                               [&](const KeyTarget& t) { return t.id == now.id; }) -
                  targets.begin();
  const bool back = key == rt::Key::up || key == rt::Key::left;
  const auto n = static_cast<std::ptrdiff_t>(targets.size());
  k.focus = targets[std::size_t((at + (back ? n - 1 : 1)) % n)].id;
}

// The game's screens draw their own focus ring: show it on the button the keys stand on.
void show_screen_focus(rt::World& w, const KeyState& k) {
  Shell* shell = shell_of(w);
  if (!shell) return;
  KeyTarget t;
  shell->focus = k.shown && focused(w, t) && !t.instance ? int(-1 - t.id) : -1;
}

// A screen's or the room's buttons as targets, in their order: the k-th is id -1 - k.
void add_button_targets(std::vector<KeyTarget>& out, const std::vector<Button>& shown) {
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const Button& b = shown[k];
    out.push_back({nullptr,
                   b.name,
                   -1 - rt::InstanceId(k),
                   {b.x, b.y},
                   {b.x - b.w / 2, b.y - b.h / 2, b.x + b.w / 2, b.y + b.h / 2}});
  }
}

}  // namespace

std::vector<KeyTarget> focus_targets(rt::World& w) {
  std::vector<KeyTarget> out;
  Shell* shell = shell_of(w);
  if (shell && shell->top()) {
    // A screen stands over the room: its buttons alone, in the order it lists them.
    add_button_targets(out, shell->buttons(w));
    return out;
  }
  // A panel stands over the room: while one shows, the buttons under it are out of reach.
  out = kind_targets(w, true);
  if (out.empty()) {
    out = kind_targets(w, false);
    // Over a field the keys aim at the columns and P pauses: the room's pause button is no
    // target, or its ring would show while Enter taps a column.
    if (shell && !w.exists<player>()) add_button_targets(out, shell->room_buttons(w));
  }
  // Reading order: top to bottom, then left to right.
  std::stable_sort(out.begin(), out.end(), [](const KeyTarget& a, const KeyTarget& b) {
    return a.at.y != b.at.y ? a.at.y < b.at.y : a.at.x < b.at.x;
  });
  return out;
}

bool focused(rt::World& w, KeyTarget& out) {
  KeyState& k = state_of(w);
  const std::vector<KeyTarget> targets = focus_targets(w);
  if (targets.empty()) return false;
  for (const KeyTarget& t : targets) {
    if (t.id == k.focus) {
      out = t;
      return true;
    }
  }
  k.focus = targets.front().id;
  out = targets.front();
  return true;
}

int cursor_column(rt::World& w) {
  if (!aims_at_field(w)) return -1;
  KeyState& k = state_of(w);
  if (k.column < 0) k.column = launcher_column(w);
  return k.column;
}

void read_keys(rt::World& w, rt::InputFrame& in) {
  KeyState& k = state_of(w);
  // A screen that takes typed text reads the keys itself: a letter is no move there.
  if (Shell* shell = shell_of(w); shell && shell->top() && shell->top()->takes_text()) return;
  if (in.pointer || !in.pressed.empty()) k.shown = false;
  for (const rt::Key key : std::vector<rt::Key>(in.keys)) {
    // The push and the hint act at once and aim at nothing: they leave the cursor as it was.
    if (key == rt::Key::push) {
      push_now(w);
      continue;
    }
    if (key == rt::Key::hint) {
      if (Shell* shell = shell_of(w)) shell->ask_hint(w);
      continue;
    }
    const bool was_shown = k.shown;
    k.shown = true;
    if (key == rt::Key::pause) {
      pause_game(w);
    } else if (aims_at_field(w)) {
      field_key(w, k, key, was_shown, in);
    } else {
      focus_key(w, k, key, was_shown, in);
    }
  }
  show_screen_focus(w, k);
}

namespace {
// A frame of four bars around a box.
void frame(rt::Canvas& c, double l, double t, double r, double b, double width, rt::Colour col,
           double alpha) {
  c.rectangle(l - width, t - width, r + width, t, col, alpha);
  c.rectangle(l - width, b, r + width, b + width, col, alpha);
  c.rectangle(l - width, t, l, b, col, alpha);
  c.rectangle(r, t, r + width, b, col, alpha);
}
constexpr rt::Colour gold = 0x40D0FF;  // blue 64, green 208, red 255
}  // namespace

void draw_key_marks(rt::World& w) {
  KeyState& k = state_of(w);
  if (!k.shown) return;
  rt::Canvas& c = w.canvas();
  const int column = cursor_column(w);
  if (column >= 0) {
    // The column lit from the top to the bottom line, and a mark under the launcher.
    const double l = grid::column_left(column), r = l + grid::cell;
    c.rectangle(l, 0, r, grid::bottom_line_y, rt::c_white, 0.12);
    frame(c, l + 2, 2, r - 2, grid::bottom_line_y, 2, gold, 0.9);
    const double cx = grid::column_x(column), top = grid::bottom_line_y + 6;
    const rt::FanVertex v[] = {
        {cx, top, gold, 1}, {cx - 14, top + 18, gold, 1}, {cx + 14, top + 18, gold, 1}};
    c.triangle_fan(v, 3);
    return;
  }
  KeyTarget t;
  // The screens' buttons wear their own ring.
  if (!focused(w, t) || !t.instance) return;
  frame(c, t.box.left - 4, t.box.top - 4, t.box.right + 4, t.box.bottom + 4, 4, gold, 0.95);
}

}  // namespace brelvonda
