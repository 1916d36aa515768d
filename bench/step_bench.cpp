// Steps per second of a live rainy level with nothing drawn: fields of 50 and 110 pieces, all on
// the screen, for how the cost grows with the pieces in play, and 180 and 400 with those past
// eleven rows stacked above the screen, and the same eleven rows with from none to 690 pieces
// at rest above them; and the time from start-up to the first frame of the menu.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "art/assets.hpp"
#include "art/looks.hpp"
#include "art/sounds.hpp"
#include "game_world.hpp"
#include "root/game.hpp"

namespace {

constexpr int round_steps = 2400;  // at most two pushes of the bar

// Rounds of a live rainy level with `pieces` pieces: steps per second, what the rounds did and
// what they held on the screen and above it (on average over their steps).
void live_rounds(benchmark::State& state, int pieces, std::uint64_t seed,
                 bool resting_above = false) {
  bench_game::Round total;
  double on_screen = 0, above = 0, seconds = 0;
  for (auto _ : state) {
    bench_game::LiveLevel level(pieces, seed, resting_above);
    const double t = bench_game::timed_round(level, round_steps);
    state.SetIterationTime(t);
    seconds += t;
    const std::string problem = bench_game::check_round(level);
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    total.collects += level.seen.collects;
    total.shots += level.seen.shots;
    total.matches += level.seen.matches;
    on_screen += level.mean_on_screen();
    above += level.mean_above();
  }
  const double rounds = double(state.iterations());
  state.counters["steps_per_second"] =
      benchmark::Counter(rounds * round_steps, benchmark::Counter::kIsRate);
  state.counters["collects_per_round"] = double(total.collects) / rounds;
  state.counters["shots_per_round"] = double(total.shots) / rounds;
  state.counters["scoring_steps_per_round"] = double(total.matches) / rounds;
  state.counters["on_screen"] = on_screen / rounds;
  state.counters["above"] = above / rounds;
  // A step's time shared among the pieces on the screen (figures.py gives the growth from one
  // field to the next, which is the cost of a piece more).
  state.counters["ns_per_step_per_piece"] =
      seconds / (rounds * round_steps) * 1e9 / std::max(on_screen / rounds, 1.0);
}

// Eleven rows on the screen, the rest at rest above it, where a push brings them down.
void BM_LiveLevelSteps(benchmark::State& state) {
  live_rounds(state, int(state.range(0)), 21);
}
BENCHMARK(BM_LiveLevelSteps)->Arg(180)->Arg(400)->UseManualTime()->MinTime(2.0);

// The same eleven rows on the screen, played the same way, and from none to 690 pieces at rest
// above them for the whole round (no push): a step should never visit them.
void BM_PiecesAbove(benchmark::State& state) {
  live_rounds(state, bench_game::rows_on_screen * 10 + int(state.range(0)), 21, true);
}
BENCHMARK(BM_PiecesAbove)->Arg(0)->Arg(70)->Arg(290)->Arg(690)->UseManualTime()->MinTime(2.0);

// Every piece on the screen, in play: half the field's rows and all eleven. The step's cost
// grows with the pieces that are there to be hit, matched and drawn.
void BM_FieldSteps(benchmark::State& state) {
  live_rounds(state, int(state.range(0)), 22);
}
BENCHMARK(BM_FieldSteps)->Arg(50)->Arg(110)->UseManualTime()->MinTime(2.0);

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

// Every look and every sound made in code, one after another (what a process that uses them
// all pays in the end).
void BM_MakingTheArtAndSounds(benchmark::State& state) {
  for (auto _ : state) {
    rt::SpriteBank sprites;
    art::add_looks(sprites);
    sprites.make_all();
    rt::SoundBank sounds;
    art::add_sounds(sounds);
    benchmark::DoNotOptimize(sprites.size() + sounds.size());
  }
}
BENCHMARK(BM_MakingTheArtAndSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the first world of a process pays on top, as the first use of the assets makes them:
// the font; the looks and sounds are left to their first use.
void BM_MakingTheAssets(benchmark::State& state) {
  for (auto _ : state) {
    const art::Assets made = art::make_assets();
    benchmark::DoNotOptimize(made.sprites->size() + made.sounds->size());
  }
}
BENCHMARK(BM_MakingTheAssets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
