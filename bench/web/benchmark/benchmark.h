// A small stand-in for Google Benchmark, which the web toolchain does not have: just what the
// benchmarks of bench/ use, so that the same files run as WebAssembly under Node and time the
// same scenes as the native build. A run grows its iteration count until it lasts the minimum
// time (half a second unless MinTime says otherwise), as Google Benchmark's does; every time is
// the wall clock, or the sum of SetIterationTime with UseManualTime.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

struct Counter {
  enum Flags { kDefaults = 0, kIsRate = 1 };
  double value = 0;
  Flags flags = kDefaults;
  Counter(double v = 0, Flags f = kDefaults) : value(v), flags(f) {}  // NOLINT: as the original
};

class State {
 public:
  using Clock = std::chrono::steady_clock;

  State(std::int64_t iterations, std::vector<std::int64_t> args)
      : max_(iterations), args_(std::move(args)) {}

  struct __attribute__((unused)) Value {};
  struct Iterator {
    State* state;
    std::int64_t left;
    Value operator*() const { return {}; }
    Iterator& operator++() {
      --left;
      return *this;
    }
    bool operator!=(const Iterator&) const {
      if (left > 0 && !state->skipped_) return true;
      state->stop();
      return false;
    }
  };
  Iterator begin() {
    started_ = Clock::now();
    return {this, max_};
  }
  Iterator end() { return {this, 0}; }

  std::int64_t iterations() const { return max_; }
  std::int64_t range(std::size_t i = 0) const { return args_.at(i); }
  void PauseTiming() { paused_at_ = Clock::now(); }
  void ResumeTiming() { paused_ += Clock::now() - paused_at_; }
  void SetIterationTime(double seconds) { manual_ += seconds; }
  void SkipWithError(const char* message) {
    skipped_ = true;
    error_ = message;
  }

  std::map<std::string, Counter> counters;

  // For the runner: the wall time of the loop without its pauses, the manual time, the error.
  double real_seconds() const { return std::chrono::duration<double>(real_).count(); }
  double manual_seconds() const { return manual_; }
  bool skipped() const { return skipped_; }
  const std::string& error() const { return error_; }

 private:
  void stop() { real_ = Clock::now() - started_ - paused_; }

  std::int64_t max_;
  std::vector<std::int64_t> args_;
  Clock::time_point started_, paused_at_;
  Clock::duration paused_{}, real_{};
  double manual_ = 0;
  bool skipped_ = false;
  std::string error_;
};

using Function = void (*)(State&);

class Benchmark {
 public:
  Benchmark(std::string name, Function f) : name_(std::move(name)), function_(f) {}
  Benchmark* Name(const std::string& name) {
    name_ = name;
    return this;
  }
  Benchmark* Arg(std::int64_t a) {
    args_.push_back({a});
    return this;
  }
  Benchmark* Unit(TimeUnit u) {
    unit_ = u;
    return this;
  }
  Benchmark* Iterations(std::int64_t n) {
    iterations_ = n;
    return this;
  }
  Benchmark* MinTime(double seconds) {
    min_time_ = seconds;
    return this;
  }
  Benchmark* UseRealTime() { return this; }  // every time here is the wall clock
  Benchmark* UseManualTime() {
    manual_ = true;
    return this;
  }

  std::string name_;
  Function function_;
  std::vector<std::vector<std::int64_t>> args_;
  TimeUnit unit_ = kNanosecond;
  std::int64_t iterations_ = 0;
  double min_time_ = 0.5;
  bool manual_ = false;
};

std::vector<Benchmark*>& registered();
Benchmark* RegisterBenchmark(const char* name, Function f);

template <class T>
inline void DoNotOptimize(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}
inline void ClobberMemory() {
  asm volatile("" : : : "memory");
}

}  // namespace benchmark

#define BENCHMARK_CONCAT2(a, b) a##b
#define BENCHMARK_CONCAT(a, b) BENCHMARK_CONCAT2(a, b)
#define BENCHMARK(...)                                                                  \
  static ::benchmark::Benchmark* BENCHMARK_CONCAT(benchmark_registered_, __COUNTER__) = \
      ::benchmark::RegisterBenchmark(#__VA_ARGS__, __VA_ARGS__)
