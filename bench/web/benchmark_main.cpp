// The runner of the stand-in for Google Benchmark: every benchmark registered (with each of its
// arguments) run --benchmark_repetitions=N times (5 by default), a line per run and then the
// minimum and median of the runs; --benchmark_filter=REGEX runs only the names it finds. A rate
// counter is given per second of the run's time. Exits 1 when a benchmark reports an error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "benchmark/benchmark.h"

namespace benchmark {

// The list is created on the first call, so benchmarks that register during static initialisation
// find it ready whatever order their files are initialised in.
std::vector<Benchmark*>& registered() {
  static std::vector<Benchmark*> all;
  return all;
}

Benchmark* RegisterBenchmark(const char* name, Function f) {
  // Kept for the life of the process. The list holds pointers, so the one returned stays valid as
  // it grows, and the chained Name, Arg or MinTime calls change the registered benchmark itself.
  registered().push_back(new Benchmark(name, f));
  return registered().back();
}

}  // namespace benchmark

namespace {

using benchmark::Benchmark;
using benchmark::State;

// A non-empty error marks a failed run, whose time is then meaningless.
struct Run {
  double seconds_per_iteration = 0;
  std::int64_t iterations = 0;
  std::string counters;
  std::string error;
};

double seconds_of(const Benchmark& b, const State& s) {
  return b.manual_ ? s.manual_seconds() : s.real_seconds();
}

// One run: as many iterations as the benchmark asks for, or grown until the run lasts its
// minimum time.
Run run_once(const Benchmark& b, const std::vector<std::int64_t>& args) {
  std::int64_t n = b.iterations_ > 0 ? b.iterations_ : 1;
  for (;;) {
    // A fresh State for each attempt, so times and counters of a shorter try do not leak into the
    // next.
    State state(n, args);
    b.function_(state);
    const double seconds = seconds_of(b, state);
    // Checked before the time, since a skipped loop ends early and would otherwise be retried with
    // more iterations.
    if (state.skipped()) return {0, n, "", state.error()};
    if (b.iterations_ > 0 || seconds >= b.min_time_ || n >= 1000000000) {
      Run run{seconds / double(n), n, "", ""};
      for (const auto& [name, c] : state.counters) {
        // A rate is divided by the whole run's time, not the time of one iteration: a counter of
        // 24000 over 2 s prints 12000.
        const double v = c.flags == benchmark::Counter::kIsRate ? c.value / seconds : c.value;
        char text[96];
        std::snprintf(text, sizeof text, " %s=%.6g", name.c_str(), v);
        run.counters += text;
      }
      return run;
    }
    const double grow = seconds > 0 ? 1.4 * b.min_time_ / seconds : 10;
    // Aims 40% past the minimum, by at least one iteration and at most tenfold. With a minimum of
    // 2 s, one iteration of 0.5 s gives a factor of 5.6 and n = 5.
    n = std::max(n + 1, std::int64_t(double(n) * std::min(grow, 10.0)));
  }
}

double in_unit(double seconds, benchmark::TimeUnit u) {
  switch (u) {
    case benchmark::kSecond:
      return seconds;
    case benchmark::kMillisecond:
      return seconds * 1e3;
    case benchmark::kMicrosecond:
      return seconds * 1e6;
    case benchmark::kNanosecond:
      return seconds * 1e9;
  }
  return seconds;
}

// Must name the same unit that in_unit converts to; both fall back to seconds.
const char* unit_name(benchmark::TimeUnit u) {
  switch (u) {
    case benchmark::kSecond:
      return "s";
    case benchmark::kMillisecond:
      return "ms";
    case benchmark::kMicrosecond:
      return "us";
    case benchmark::kNanosecond:
      return "ns";
  }
  return "s";
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = 5;
  std::string filter = ".";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--benchmark_repetitions=", 0) == 0) {
      // Text that is not a number reads as 0 and is raised to 1.
      repetitions = std::max(1, std::atoi(a.c_str() + std::strlen("--benchmark_repetitions=")));
    } else if (a.rfind("--benchmark_filter=", 0) == 0) {
      filter = a.substr(std::strlen("--benchmark_filter="));
    } else {
      std::fprintf(stderr, "usage: %s [--benchmark_repetitions=N] [--benchmark_filter=REGEX]\n",
                   argv[0]);
      return 2;
    }
  }
  const std::regex wanted(filter);
  bool failed = false;
  for (const Benchmark* b : benchmark::registered()) {
    std::vector<std::vector<std::int64_t>> arg_sets = b->args_;
    // A benchmark without arguments still needs one empty set to run once.
    if (arg_sets.empty()) arg_sets.push_back({});
    for (const auto& args : arg_sets) {
      std::string name = b->name_;
      for (std::int64_t a : args)
        name += "/" + std::to_string(a);
      // The arguments are already in the name, so a filter can pick a single one, such as
      // BM_LiveLevelSteps/400.
      if (!std::regex_search(name, wanted)) continue;
      std::vector<double> times;
      for (int r = 0; r < repetitions; ++r) {
        const Run run = run_once(*b, args);
        // An error ends this benchmark's repetitions, but the others still run.
        if (!run.error.empty()) {
          std::printf("%s: ERROR %s\n", name.c_str(), run.error.c_str());
          failed = true;
          break;
        }
        times.push_back(in_unit(run.seconds_per_iteration, b->unit_));
        std::printf("%s: %.3f %s (%lld iterations)%s\n", name.c_str(), times.back(),
                    unit_name(b->unit_), static_cast<long long>(run.iterations),
                    run.counters.c_str());
        std::fflush(stdout);
      }
      // Empty when the first repetition failed; times gathered before a later failure are still
      // summed up.
      if (times.empty()) continue;
      std::sort(times.begin(), times.end());
      const std::size_t m = times.size();
      // Five runs give times[2]; four give the mean of times[1] and times[2].
      const double median = m % 2 ? times[m / 2] : (times[m / 2 - 1] + times[m / 2]) / 2;
      std::printf("%s: min %.3f %s, median %.3f %s\n", name.c_str(), times.front(),
                  unit_name(b->unit_), median, unit_name(b->unit_));
      std::fflush(stdout);
    }
  }
  return failed ? 1 : 0;
}
