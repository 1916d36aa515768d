// The game from the keys of a keyboard or a gamepad. In a room with the field, Left and Right
// move a column cursor and Confirm taps the column under it: the very touch a finger makes at
// the column's centre, so the rules, the timing and the dumps are those of touches. On every
// other screen, and on the field while a panel shows, the keys move a focus over the buttons
// and Confirm presses the focused one where a finger would. The mouse or a touch hides the
// cursor and the focus; the next key shows them again and does nothing more (an Enter then
// taps nothing).
#pragma once

#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/sprite.hpp"
#include "platform/world.hpp"

namespace brelvonda {

// The height at which a key's tap lands in its column, in the field where fingers tap.
inline constexpr double key_tap_y = 300;

// Turn the step's keys into touches; installed as the world's input reader.
void read_keys(rt::World& world, rt::InputFrame& input);
// Draw the column cursor or the focus when the keys show them; installed as the overlay.
void draw_key_marks(rt::World& world);

// What the focus can stand on: a kind's button or panel, or a button of the game's own screens.
struct KeyTarget {
  rt::Instance* instance = nullptr;  // the kind's, or nullptr for a screen's button
  std::string button;                // the screen's button's name
  rt::InstanceId id = 0;             // the instance's id, or -1 - k for the k-th screen button
  rt::Touch at;                      // where a finger presses it
  rt::Box box;
};

// The buttons of the screen in reading order (top to bottom, then left to right): those of the
// game's screen on top when one shows, else the panels when one shows, else the room's buttons.
std::vector<KeyTarget> focus_targets(rt::World& world);
// The focused one among them; false when there is none.
bool focused(rt::World& world, KeyTarget& out);
// The column of the cursor (0 to 9), or -1 when the room has no field or a panel shows.
int cursor_column(rt::World& world);

}  // namespace brelvonda
