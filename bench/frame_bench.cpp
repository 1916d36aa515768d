// Milliseconds to draw one frame of a busy rainy level with the game's own art: 180 balls, 130
// rain drops, the HUD, particles from a burst and a screen flash.
#include <benchmark/benchmark.h>

#include "fx/effects.hpp"
#include "game_world.hpp"

namespace {

void BM_BusyLevelFrame(benchmark::State& state) {
  bench_game::BusyLevel level;
  for (int i = 0; i < 60; ++i)
    level.step();
  rt::Image frame(480, 854);
  level.world->set_frame_target(&frame);
  for (auto _ : state) {
    if (level.world->now() % 20 == 0) {
      brelvonda::particle_burst(*level.world, 240, 300);
      brelvonda::screen_flash(*level.world);
    }
    level.step();
  }
  state.counters["particles"] = double(level.world->particles().count(0));
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
