// One busy frame rasterized into the 480x854 framebuffer (busy_frame.hpp), and its layers one
// by one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "busy_frame.hpp"
#include "platform/shown_frame.hpp"

namespace {

using busy::Frame;

// The layer is a template argument, so each registration below gets its own function with the
// plain signature that BENCHMARK takes.
template <void (Frame::*Part)()>
void layer(benchmark::State& state) {
  Frame frame;
  frame.make_particle_system();
  // One untimed full frame, so that a layer is timed over a painted target and not an empty one.
  frame.draw();
  for (auto _ : state) {
    (frame.*Part)();
    // The pixels are handed out and memory is marked as touched, so the compiler cannot drop
    // drawing whose result is not read.
    benchmark::DoNotOptimize(frame.target.pixels.data());
    benchmark::ClobberMemory();
  }
}

void busy_frame(benchmark::State& state) {
  Frame frame;
  for (auto _ : state) {
    frame.draw();
    benchmark::DoNotOptimize(frame.target.pixels.data());
    benchmark::ClobberMemory();
  }
  // What the frame held on the screen.
  state.counters["balls"] = double(frame.balls.size());
  state.counters["drops"] = double(frame.drops.size());
  state.counters["streaks"] = double(frame.streaks.size());
  // And the frame itself, once a process: every build of the blends must draw the same bytes.
  static bool told = false;
  if (!told) {
    told = true;
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const rt::Pixel p : frame.target.pixels)
      hash = (hash ^ p) * 0x100000001B3ull;
    std::printf("busy_frame drew %zu balls, %zu drops, %zu streaks: pixels %016llx\n",
                frame.balls.size(), frame.drops.size(), frame.streaks.size(),
                static_cast<unsigned long long>(hash));
    std::fflush(stdout);
  }
}
BENCHMARK(busy_frame)->Unit(benchmark::kMillisecond);

// The frame's layers one by one, to see where the time goes.
BENCHMARK(layer<&Frame::draw_backdrop>)->Name("layer/backdrop")->Unit(benchmark::kMillisecond);
BENCHMARK(layer<&Frame::draw_balls>)->Name("layer/balls")->Unit(benchmark::kMillisecond);
BENCHMARK(layer<&Frame::draw_rain>)->Name("layer/rain")->Unit(benchmark::kMillisecond);
BENCHMARK(layer<&Frame::draw_particles>)->Name("layer/particles")->Unit(benchmark::kMillisecond);
BENCHMARK(layer<&Frame::draw_flash>)->Name("layer/flash")->Unit(benchmark::kMillisecond);
BENCHMARK(layer<&Frame::draw_gradient_flash>)
    ->Name("layer/flash_gradient")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(layer<&Frame::draw_particle_system>)
    ->Name("layer/particle_facility")
    ->Unit(benchmark::kMillisecond);

// What a front end pays to know which rows of the busy frame changed since the one it showed:
// the same frame again (every row read twice over, nothing copied: the dearest answer, "none"),
// and the frame with one pixel changed near its top and one near its bottom (the rows between
// copied).
template <bool Changed>
void shown_frame(benchmark::State& state) {
  Frame frame;
  frame.draw();
  rt::Image other = frame.target;
  other.at(5, 3) ^= 0x10;
  other.at(5, other.height - 4) ^= 0x10;
  rt::ShownFrame shown;
  shown.take(frame.target);
  int rows = 0;
  for (auto _ : state) {
    rows += shown.take(frame.target).end;
    if (Changed) rows += shown.take(other).end;
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(shown_frame<false>)->Name("shown_frame/unchanged")->Unit(benchmark::kMicrosecond);
BENCHMARK(shown_frame<true>)->Name("shown_frame/two_changed")->Unit(benchmark::kMicrosecond);

}  // namespace
