/*
 * Looks keys and their names up in one shared table, so both directions agree.
 */
#include "platform/input.hpp"

#include <cstring>
#include <iterator>

namespace rt {

namespace {
struct Named {
  Key key;
  const char* name;
};
// A new Key needs a row here, or key_name gives nullptr for it.
constexpr Named names[] = {{Key::left, "left"}, {Key::right, "right"},     {Key::up, "up"},
                           {Key::down, "down"}, {Key::confirm, "confirm"}, {Key::pause, "pause"},
                           {Key::push, "push"}, {Key::hint, "hint"}};
}  // namespace

const char* key_name(Key key) {
  for (const Named& n : names) {
    if (n.key == key) return n.name;
  }
  return nullptr;
}

bool key_named(const char* name, Key& out) {
  for (const Named& n : names) {
    // The match is exact, case included; out stays untouched when none fits.
    if (std::strcmp(n.name, name) == 0) {
      out = n.key;
      return true;
    }
  }
  return false;
}

}  // namespace rt
