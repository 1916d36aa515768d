// What a lower layer of the game asks of the layers above it. The field cannot name the popups,
// the effects or the timer bar, which all sit above it, and the score counter cannot name the
// level-end panels: they call these instead. The composition root answers every hook but the hint
// when it installs the game, so those are never empty in a running world.
#pragma once

#include <functional>

#include "platform/world.hpp"

namespace brelvonda {

struct Hooks {
  // The effects.
  void (*screen_flash)(rt::World&) = nullptr;
  void (*particle_burst)(rt::World&, double x, double y) = nullptr;
  // The score and its popups.
  void (*points_popup)(rt::World&, double x, double y) = nullptr;
  void (*penalty_popup)(rt::World&, double x, double y) = nullptr;
  void (*chain_popup)(rt::World&) = nullptr;
  // The level: its end, its timer bar, its controller.
  // Whether a level-end panel, where it stands now, covers any part of the box from (x1, y1) to
  // (x2, y2): what it covers is not drawn at all, as the panel is not quite opaque.
  bool (*under_end_panel)(const rt::World&, double x1, double y1, double x2, double y2) = nullptr;
  void (*level_end_test)(rt::World&) = nullptr;
  void (*fail_level)(rt::World&) = nullptr;
  void (*restart_with_push)(rt::World&, const std::function<void()>& between) = nullptr;
  void (*freeze)(rt::World&) = nullptr;
  void (*hurry_up)(rt::World&) = nullptr;
  void (*recolour_after_shuffle)(rt::World&) = nullptr;
  // The hint: the careful player's next collect (-1 with a shot held) and shot; false when there
  // is none. The bots sit above the composition root, so the program that holds both (the app)
  // answers this one, and a world without it offers no hint.
  bool (*hint)(const rt::World&, int& collect, int& shoot) = nullptr;
};

}  // namespace brelvonda
