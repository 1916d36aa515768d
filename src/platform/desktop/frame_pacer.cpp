#include "platform/desktop/frame_pacer.hpp"

#include <SDL.h>

namespace desktop {

namespace {

constexpr int steps_per_second = 60;
// Enough to make up for a late wake-up or a slow frame; anything longer is let go.
constexpr int max_backlog = 3;

}  // namespace

FramePacer::FramePacer() : clock_(SDL_GetPerformanceFrequency(), steps_per_second, max_backlog) {}

void FramePacer::restart() {
  clock_.restart(SDL_GetPerformanceCounter());
}

int FramePacer::due() {
  return clock_.due(SDL_GetPerformanceCounter());
}

void FramePacer::wait() {
  // Whole milliseconds, rounded up: one wake-up a step, at most a millisecond after it is due
  // (the clock, not the sleep, decides when a step runs, so a step is never lost or doubled).
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 ms = (clock_.ticks_until_next() * 1000 + frequency - 1) / frequency;
  SDL_Delay(Uint32(ms > 0 ? ms : 1));
}

}  // namespace desktop
