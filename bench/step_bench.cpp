// Steps per second of a live rainy level with nothing drawn (180 pieces, and 400 to see how the
// cost grows), and the time from start-up to the first frame of the menu.
#include <benchmark/benchmark.h>

#include "art/assets.hpp"
#include "art/looks.hpp"
#include "art/sounds.hpp"
#include "game_world.hpp"
#include "root/game.hpp"

namespace {

constexpr int round_steps = 2400;  // at most two pushes of the bar

void BM_LiveLevelSteps(benchmark::State& state) {
  const int pieces = int(state.range(0));
  bench_game::Round total;
  for (auto _ : state) {
    bench_game::LiveLevel level(pieces);
    state.SetIterationTime(bench_game::timed_round(level, round_steps));
    const std::string problem = bench_game::check_round(level);
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    total.collects += level.seen.collects;
    total.shots += level.seen.shots;
    total.matches += level.seen.matches;
  }
  const double rounds = double(state.iterations());
  state.counters["steps_per_second"] =
      benchmark::Counter(rounds * round_steps, benchmark::Counter::kIsRate);
  state.counters["collects_per_round"] = double(total.collects) / rounds;
  state.counters["shots_per_round"] = double(total.shots) / rounds;
  state.counters["scoring_steps_per_round"] = double(total.matches) / rounds;
}
BENCHMARK(BM_LiveLevelSteps)->Arg(180)->Arg(400)->UseManualTime()->MinTime(2.0);

// The art is made once per process; the first world pays for it (see start_bench for the whole
// process).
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

// The same as the first use of the assets makes them: on every core, put together in order.
void BM_MakingTheAssetsOnEveryCore(benchmark::State& state) {
  for (auto _ : state) {
    const art::Assets made = art::make_assets();
    benchmark::DoNotOptimize(made.sprites->size() + made.sounds->size());
  }
}
BENCHMARK(BM_MakingTheAssetsOnEveryCore)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
