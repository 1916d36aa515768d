// What a frontend hands the world for one step: touches that start, touches held, keys, text.
#pragma once

#include <string>
#include <vector>

namespace rt {

struct Touch {
  double x = 0, y = 0;
};

// The keys a game reads, whatever device gave them: a keyboard's arrows or letters, a gamepad's
// d-pad, stick and buttons. The frontends map their devices onto these.
enum class Key { left, right, up, down, confirm, pause, push, hint };
inline constexpr Key last_key = Key::hint;

struct InputFrame {
  std::vector<Touch> pressed;  // touches that start in this step
  std::vector<Touch> held;     // touches down in this step (those that start included)
  bool back = false;           // the back key (code 8) went down in this step
  std::vector<Key> keys = {};  // keys that went down in this step, in order
  bool pointer = false;        // the mouse or a finger was used in this step (moved or pressed)
  std::string text = {};       // printable characters typed in this step, in order
  int erase = 0;               // presses of the key that erases the last character typed
};

// A key's name as scripts and logs spell it ("left", "confirm"...); nullptr for none.
const char* key_name(Key key);
// The key of a name; false when no key has it.
bool key_named(const char* name, Key& out);

inline constexpr int vk_backspace = 8;

}  // namespace rt
