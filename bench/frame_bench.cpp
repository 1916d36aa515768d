// Milliseconds per frame (a step with its drawing) of the live rainy level with the game's own
// art: 180 pieces, 130 rain drops, the HUD and what its collects, shots and matches set off; and
// the same level with 300 of the game's explosion sparks and a screen flash on every frame.
#include <benchmark/benchmark.h>

#include "core/state.hpp"
#include "fx/effects.hpp"
#include "fx/fondo_explosion.hpp"
#include "game_world.hpp"

namespace {

constexpr int round_steps = 2400;
constexpr int sparks = 300;

// The brightest flash showing, 0 when none.
double flash_alpha(const rt::World& w) {
  double a = 0;
  for (const auto* f : w.all<brelvonda::fondo_explosion>())
    a = std::max(a, f->image_alpha);
  return a;
}

template <bool Busy>
void live_frame(benchmark::State& state) {
  long long frames = 0, particles = 0, flashes = 0;
  rt::Image frame(480, 854);
  std::unique_ptr<bench_game::LiveLevel> level;
  int n = round_steps;
  for (auto _ : state) {
    if (n == round_steps) {
      if (level) {
        const std::string problem = bench_game::check_round(*level);
        if (!problem.empty()) {
          state.SkipWithError(problem.c_str());
          return;
        }
      }
      level = std::make_unique<bench_game::LiveLevel>(180);
      level->world->set_frame_target(&frame);
      n = 0;
    }
    rt::World& w = *level->world;
    const int system = brelvonda::globals(w).Sname1;
    const rt::InputFrame input = level->input();
    const auto t0 = std::chrono::steady_clock::now();
    if (Busy) {
      // Bursts of twenty around the field until 300 sparks fly; a fresh flash before the last
      // one has faded.
      for (int k = 0; w.particles().count(system) < sparks; ++k)
        brelvonda::particle_burst(w, 48 + 40.0 * ((n + k) % 10), 120 + 50.0 * ((n + k) % 11));
      if (flash_alpha(w) < 0.5) brelvonda::screen_flash(w);
    }
    w.step(input);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(frame.pixels.data());
    level->observe();
    particles += w.particles().count(system);
    flashes += flash_alpha(w) >= 0.25 ? 1 : 0;
    ++frames;
    ++n;
  }
  if (Busy && flashes != frames) state.SkipWithError("a frame without a flash");
  if (Busy && particles < frames * (sparks - 20)) state.SkipWithError("fewer sparks than claimed");
  // What the last round's frames held on the screen, on average.
  if (level) state.counters["on_screen"] = level->mean_on_screen();
  state.counters["sparks_per_frame"] = double(particles) / double(frames);
  state.counters["flash_frames"] = double(flashes) / double(frames);
}
BENCHMARK(live_frame<false>)
    ->Name("BM_LiveLevelFrame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(live_frame<true>)
    ->Name("BM_LiveFrame300SparksFlash")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
