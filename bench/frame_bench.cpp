// Milliseconds per frame (a step with its drawing) of the live rainy level with the game's own
// art: 180 pieces, 130 rain drops, the HUD and what its collects, shots and matches set off; and
// the same level with 300 of the game's explosion sparks and a screen flash on every frame.
#include <benchmark/benchmark.h>

#include "core/state.hpp"
#include "field/rayo.hpp"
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

// A level's frames as the slow-phone check plays them in the browser: the level's own layout
// and a tap every 18 steps (0.3 s) on the spots the check taps, each step drawn. /48 is the level
// the check plays (nineteen colours, shuffles, multi-lightning, vertical bombs, the HUD's round
// pause button); /44 has laser bases, whose beam crosses the field for 30 steps of every 105. A
// round is a fresh level, timed while it is in play, for at most 600 steps; the bench fails when
// its rounds ended too soon to be the level in play, or a level with laser bases showed its beam
// on too few frames.
void level_frame(benchmark::State& state) {
  constexpr int most_steps = 600;
  const std::string room = "room_nivel_" + std::to_string(state.range(0));
  const double spots[6][2] = {{80, 700},  {240, 420}, {400, 640},
                              {160, 520}, {320, 760}, {240, 600}};
  rt::Image frame(480, 854);
  rt::MemoryStorage storage;
  std::unique_ptr<rt::World> world;
  std::uint64_t seed = 1;
  int n = most_steps;
  bool lasers = false;
  long long frames = 0, beam_frames = 0, rounds = 0, pieces = 0;
  const auto in_play = [](const rt::World& w) {
    return !w.exists<brelvonda::cartel_level_failed>() &&
           !w.exists<brelvonda::cartel_level_completed>();
  };
  for (auto _ : state) {
    if (n == most_steps || !in_play(*world)) {
      storage.files["brelvonda.ini"] = "[data]\nvc=5\nnivel_arcade=50\nhelped1=1\n";
      rt::WorldConfig c = art::world_config();
      c.seed = seed++;
      c.storage = &storage;
      world = std::make_unique<rt::World>(c);
      brelvonda::Options o;
      o.start_room = room;
      o.mode = brelvonda::Mode::arcade;
      world->start(brelvonda::install(*world, o));
      world->set_frame_target(&frame);
      lasers = lasers || world->exists<brelvonda::base_rayo_izquierda>();
      n = 0;
      ++rounds;
    }
    rt::World& w = *world;
    rt::InputFrame input;
    if (n % 18 == 0) {
      const auto& spot = spots[(n / 18) % 6];
      input.pressed.push_back({spot[0], spot[1]});
      input.held = input.pressed;
    }
    const auto t0 = std::chrono::steady_clock::now();
    w.step(input);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(frame.pixels.data());
    beam_frames += w.exists<brelvonda::rayo>() ? 1 : 0;
    pieces += w.count(rt::kind_id<brelvonda::objetos>());
    ++frames;
    ++n;
  }
  const double beam_share = double(beam_frames) / double(frames);
  const double steps_a_round = double(frames) / double(rounds);
  if (frames > 1000 && steps_a_round < 200) state.SkipWithError("the rounds ended too soon");
  if (frames > 1000 && lasers && beam_share < 0.15) {
    state.SkipWithError("the beam showed on too few frames");
  }
  state.counters["beam_frames"] = beam_share;
  state.counters["steps_a_round"] = steps_a_round;
  state.counters["pieces"] = double(pieces) / double(frames);
}
BENCHMARK(level_frame)
    ->Name("BM_LevelFrame")
    ->Arg(48)
    ->Arg(44)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
