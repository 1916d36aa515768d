// Pointers (the mouse's left button, each finger) gathered between two steps into the step's
// input: the touches that started, the touches down, the back key and the other keys. A press and
// release that both fall between two steps still count, as a touch that starts and is held in the
// next step. Plain logic without SDL, so the game's tests can check it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input.hpp"

namespace frontend {

// The mouse is device -1, finger 0; a finger is its touch device and finger number.
struct PointerId {
  std::int64_t device = -1;
  std::int64_t finger = 0;
  bool operator==(const PointerId&) const = default;
};

class PointerTracker {
 public:
  void down(PointerId id, rt::Touch at) {
    // A pointer that goes down again without an up seen (the up went to another window) ends
    // first, so it never counts twice.
    if (Pointer* p = live(id)) p->ended = true;
    pointers_.push_back({id, at, at, true, false});
    used_ = true;
  }

  void move(PointerId id, rt::Touch at) {
    if (Pointer* p = live(id)) p->at = at;
    used_ = true;
  }

  void up(PointerId id, rt::Touch at) {
    if (Pointer* p = live(id)) {
      p->at = at;
      p->ended = true;
    }
  }

  // Every pointer ends at once: the window lost focus and may never see their ups.
  void release_all() {
    for (Pointer& p : pointers_)
      p.ended = true;
  }

  void back() { back_ = true; }
  void key(rt::Key k) { keys_.push_back(k); }
  // Text typed: its printable characters are kept, anything else is dropped.
  void text(const char* typed) {
    for (const char* p = typed; *p; ++p) {
      if (*p >= ' ' && *p <= '~') text_ += *p;
    }
  }
  void erase() { ++erase_; }
  // Take every press of one key out of those waiting: true when there was one. For a key the
  // frontend answers itself instead of the game.
  bool take_key(rt::Key k) {
    const auto n = std::erase(keys_, k);
    return n > 0;
  }

  // The input of the next step; what it reports as started or pressed is used up.
  rt::InputFrame take_frame() {
    rt::InputFrame f;
    for (const Pointer& p : pointers_) {
      if (p.started) f.pressed.push_back(p.start);
      if (p.started || !p.ended) f.held.push_back(p.at);
    }
    f.back = back_;
    back_ = false;
    f.keys = std::move(keys_);
    keys_.clear();
    f.pointer = used_;
    used_ = false;
    f.text = std::move(text_);
    text_.clear();
    f.erase = erase_;
    erase_ = 0;
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });
    for (Pointer& p : pointers_)
      p.started = false;
    return f;
  }

 private:
  struct Pointer {
    PointerId id;
    rt::Touch start, at;
    bool started;  // went down since the last step
    bool ended;    // went up since the last step
  };

  Pointer* live(PointerId id) {
    for (Pointer& p : pointers_) {
      if (p.id == id && !p.ended) return &p;
    }
    return nullptr;
  }

  std::vector<Pointer> pointers_;
  bool back_ = false;
  std::vector<rt::Key> keys_;
  bool used_ = false;  // a pointer went down or moved since the last step
  std::string text_;
  int erase_ = 0;
};

}  // namespace frontend
