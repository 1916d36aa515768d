// Each step's sound through WebAudio. Browsers let a page make sound only after a touch, a click
// or a key, so the sound starts at the first of them (unlock, called inside the event). Samples
// go to a short queue that the sound card drains (an audio worklet where the browser has one, a
// script processor otherwise); samples made while no sound can play are dropped, not queued.
#pragma once

#include <cstdint>
#include <vector>

namespace web {

class Audio {
 public:
  void unlock();
  void push(const std::vector<std::int16_t>& samples);
  // Quiet while the page is away; what was queued is let go.
  void pause(bool paused);
  void close();
};

}  // namespace web
