// Steps per second of a busy rainy level with nothing drawn, and the time from start-up to the
// first frame of the menu.
#include <benchmark/benchmark.h>

#include "art/assets.hpp"
#include "art/looks.hpp"
#include "art/sounds.hpp"
#include "game_world.hpp"
#include "root/game.hpp"

namespace {

void BM_LevelSteps(benchmark::State& state) {
  bench_game::BusyLevel level;
  for (int i = 0; i < 60; ++i)
    level.step();
  for (auto _ : state)
    level.step();
  state.counters["steps_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["instances"] = double(level.world->instances().size());
}
BENCHMARK(BM_LevelSteps)->MinTime(2.0);

// The art is made once per process; the first world pays for it.
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    rt::MemoryStorage storage;
    rt::WorldConfig c = art::world_config();
    c.storage = &storage;
    rt::World world(c);
    world.start(brelvonda::install(world, {}));
    rt::Image frame(480, 854);
    world.set_frame_target(&frame);
    world.step({});
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

// What the first world of a process pays on top: every look and every sound made in code.
void BM_MakingTheArtAndSounds(benchmark::State& state) {
  for (auto _ : state) {
    rt::SpriteBank sprites;
    art::add_looks(sprites);
    rt::SoundBank sounds;
    art::add_sounds(sounds);
    benchmark::DoNotOptimize(sprites.size() + sounds.size());
  }
}
BENCHMARK(BM_MakingTheArtAndSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
