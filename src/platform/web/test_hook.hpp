// What the page tells scripts that drive it (the browser test): window.brelvonda.room() is the
// room's name, .step() the step count, .ready true once the first frame is shown, .paused()
// whether a pause overlay is up (the frontend's or the game's own), .overlay() what the game's
// overlay shows, as the dump has it ({} for nothing), .reducedFlashes() whether flashes are dimmed,
// .storageNotes() how often the page said that progress will not be kept, .art() the fingerprints
// of the looks and sounds ({looks, sounds}), .simd() whether the program runs WebAssembly SIMD,
// .winLevel() gives the level being played the points it lacks (it then ends as won) and says its
// target. The page's performance marks "brelvonda:WHAT" say when start-up got where (the first
// frame among them).
#pragma once

#include <cstdint>
#include <string>

#include "platform/world.hpp"

namespace web {

class TestHook {
 public:
  void install();
  void report(const std::string& room, std::int64_t step);
  void report_pause(bool paused, bool reduced_flashes);
  void report_overlay(const rt::World& world);
  // A performance mark "brelvonda:WHAT" on the page's clock.
  static void mark(const char* what);

 private:
  std::string room_;
  std::string overlay_ = "{}";
  bool ready_ = false;
};

}  // namespace web
