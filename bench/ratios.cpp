// How fast the game's step and the busy frame run against a reference loop timed in the same
// run, on the same core, in turn with them: a ratio rather than a time, so that a slow machine
// or a busy one moves both sides alike. ./test runs it with --check against the committed
// figures and fails when one falls more than a quarter below its own.
//
//   bench_ratios                   print the ratios
//   bench_ratios --check FILE      and compare them with FILE's (measured once more on a miss)
//
// A figure is the reference's time for its fixed work divided by the figure's time for its own,
// each the fastest of the rounds: the live rainy level's 2,400 steps with 180 and with 400
// pieces (game_world.hpp), and twenty busy frames (busy_frame.hpp).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "busy_frame.hpp"
#include "game_world.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_of(const std::function<void()>& work) {
  const auto t0 = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The reference: a walk through a shuffled ring of 64-byte nodes (128 KB, within a core's own
// second-level cache, as a level's instances are, so that what other processes do with the
// shared cache moves it no more than the figures) doing a little arithmetic and a branch at
// each, then passes of multiply-adds over rows of pixels (as a blend does).
struct Reference {
  struct Node {
    std::uint32_t next = 0;
    std::uint32_t weight = 0;
    double value = 0;
    char rest[48] = {};
  };
  std::vector<Node> ring;
  std::vector<std::uint32_t> row;
  std::uint64_t sink = 0;

  Reference() : ring(2048), row(480 * 64) {
    std::vector<std::uint32_t> order(ring.size());
    for (std::uint32_t k = 0; k < order.size(); ++k)
      order[k] = k;
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    for (std::size_t k = order.size() - 1; k > 0; --k) {
      s = s * 6364136223846793005ull + 1442695040888963407ull;
      std::swap(order[k], order[(s >> 33) % (k + 1)]);
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
      Node& n = ring[order[k]];
      n.next = order[(k + 1) % order.size()];
      n.weight = std::uint32_t(k * 2654435761u);
      n.value = double(k % 97);
    }
    for (std::size_t k = 0; k < row.size(); ++k)
      row[k] = std::uint32_t(k * 0x01010101u);
  }

  void run() {
    std::uint32_t at = 0;
    double total = 0;
    for (int lap = 0; lap < 160; ++lap) {
      for (std::size_t k = 0; k < ring.size(); ++k) {
        Node& n = ring[at];
        if (n.weight & 1) total += n.value * 0.5;
        n.weight = n.weight * 1664525u + 1013904223u;
        at = n.next;
      }
    }
    std::uint32_t mix = 0;
    for (int pass = 0; pass < 40; ++pass) {
      for (std::uint32_t& p : row) {
        p = ((p & 0x00FF00FFu) * 3 + ((p >> 8) & 0x00FF00FFu) * 5) >> 3 & 0x00FF00FFu;
        mix += p;
      }
    }
    sink += std::uint64_t(total) + mix;
  }
};

struct Figure {
  std::string name;
  std::function<double()> timed;  // the seconds its work took
  double fastest = 1e9;
};

// The fastest of each over the rounds, the reference timed before every figure.
std::map<std::string, double> measure(int rounds) {
  Reference reference;
  busy::Frame frame;
  std::vector<Figure> figures;
  for (int pieces : {180, 400}) {
    // The world's steps only, as step_bench times them.
    figures.push_back({"live_level_" + std::to_string(pieces), [pieces] {
                         bench_game::LiveLevel level(pieces);
                         const double t = bench_game::timed_round(level, 2400);
                         const std::string problem = bench_game::check_round(level);
                         if (!problem.empty()) {
                           std::fprintf(stderr, "the live level was not live: %s\n",
                                        problem.c_str());
                           std::exit(2);
                         }
                         return t;
                       }});
  }
  figures.push_back({"busy_frame", [&frame] {
                       return seconds_of([&] {
                         for (int n = 0; n < 20; ++n)
                           frame.draw();
                       });
                     }});
  double fastest_reference = 1e9;
  for (int round = 0; round <= rounds; ++round) {  // round 0 makes the looks and warms up
    for (Figure& f : figures) {
      const double r = seconds_of([&] { reference.run(); });
      const double t = f.timed();
      if (round == 0) continue;
      fastest_reference = std::min(fastest_reference, r);
      f.fastest = std::min(f.fastest, t);
    }
  }
  std::map<std::string, double> ratios;
  for (const Figure& f : figures)
    ratios[f.name] = fastest_reference / f.fastest;
  std::printf("reference %.3f ms (%llu)\n", fastest_reference * 1e3,
              static_cast<unsigned long long>(reference.sink % 10));
  return ratios;
}

// FILE: lines "NAME RATIO", # comments.
bool read_committed(const std::string& path, std::map<std::string, double>& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    double ratio = 0;
    if (!(words >> name >> ratio) || ratio <= 0) {
      std::fprintf(stderr, "%s:%d: expected a name and a ratio above 0: %s\n", path.c_str(), number,
                   line.c_str());
      return false;
    }
    out[name] = ratio;
  }
  return true;
}

// The figures that fell more than a quarter below the committed ones, each printed.
int misses(const std::map<std::string, double>& measured,
           const std::map<std::string, double>& committed, const std::string& path) {
  int missed = 0;
  for (const auto& [name, ratio] : measured) {
    const auto it = committed.find(name);
    if (it == committed.end()) {
      std::printf("%s %.3f (not in %s)\n", name.c_str(), ratio, path.c_str());
      ++missed;
      continue;
    }
    const bool low = ratio < 0.75 * it->second;
    std::printf("%s %.3f, committed %.3f: %.0f%%%s\n", name.c_str(), ratio, it->second,
                100 * ratio / it->second, low ? ", more than 25% below" : "");
    missed += low;
  }
  return missed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  constexpr int rounds = 12;
  if (args.empty()) {
    for (const auto& [name, ratio] : measure(rounds))
      std::printf("%s %.3f\n", name.c_str(), ratio);
    return 0;
  }
  if (args.size() != 2 || args[0] != "--check") {
    std::fprintf(stderr, "usage: bench_ratios [--check FILE]\n");
    return 2;
  }
  std::map<std::string, double> committed;
  if (!read_committed(args[1], committed)) return 2;
  if (misses(measure(rounds), committed, args[1]) == 0) return 0;
  std::printf("measured once more:\n");
  return misses(measure(rounds), committed, args[1]) == 0 ? 0 : 1;
}
