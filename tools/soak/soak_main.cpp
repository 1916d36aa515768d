// The monkey soak: episodes of random input in every room, each under the invariant checker.
//   brelvonda_soak [--seed S] [--steps N] [--episode-steps K] [--first I] [--episodes N]
//                  [--out DIR] [--keep-going] [--verbose]
// Episode i (from --first on) starts in room i modulo the number of rooms, with a game seed made
// from the soak's seed and i. Without --seed the seed is chosen at random and printed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "check/monkey.hpp"

namespace {

using brelvonda::check::Episode;

struct Settings {
  std::uint64_t seed = 0;
  bool seeded = false;
  long long steps = 0;  // 0: --episodes decides
  long long episode_steps = 20000;
  long long first = 0;
  long long episodes = 0;
  std::string out = ".";
  bool keep_going = false;
  bool verbose = false;
};

bool read_settings(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto number = [&](auto& into) {
      if (i + 1 >= argc) return false;
      into = static_cast<std::remove_reference_t<decltype(into)>>(
          std::strtoull(argv[++i], nullptr, 10));
      return true;
    };
    bool ok = true;
    if (a == "--seed") {
      ok = number(s.seed);
      s.seeded = true;
    } else if (a == "--steps") {
      ok = number(s.steps);
    } else if (a == "--episode-steps") {
      ok = number(s.episode_steps) && s.episode_steps > 0;
    } else if (a == "--first") {
      ok = number(s.first);
    } else if (a == "--episodes") {
      ok = number(s.episodes);
    } else if (a == "--out" && i + 1 < argc) {
      s.out = argv[++i];
    } else if (a == "--keep-going") {
      s.keep_going = true;
    } else if (a == "--verbose") {
      s.verbose = true;
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "brelvonda_soak: bad option \"" << a << "\"\n";
      return false;
    }
  }
  return true;
}

std::uint64_t episode_seed(std::uint64_t seed, long long i) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(i + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return (z ^ (z >> 31)) % 1000000000000ull;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!read_settings(argc, argv, s)) return 2;
  if (!s.seeded) s.seed = std::random_device{}() % 1000000000u;
  if (s.steps > 0) {
    std::cout << "soak seed " << s.seed << ": " << s.steps << " steps in episodes of up to "
              << s.episode_steps << " from episode " << s.first << std::endl;
  } else {
    std::cout << "soak seed " << s.seed << ": " << s.episodes << " episodes of up to "
              << s.episode_steps << " steps from episode " << s.first << std::endl;
  }
  const std::vector<Episode> rooms = brelvonda::check::starting_rooms();
  long long total = 0;
  int failures = 0;
  // With --steps, episodes go on until that many steps have been played (an episode ends early
  // when the monkey leaves the game from the menu).
  long long i = s.first;
  for (; s.steps > 0 ? total < s.steps : i < s.first + s.episodes; ++i) {
    Episode e = rooms[static_cast<std::size_t>(i) % rooms.size()];
    e.seed = episode_seed(s.seed, i);
    e.steps = s.steps > 0 ? std::min(s.episode_steps, s.steps - total) : s.episode_steps;
    brelvonda::check::Finding finding;
    brelvonda::check::EpisodeEnd end;
    const bool ok = brelvonda::check::play_episode(e, finding, end);
    total += end.steps;
    if (s.verbose) {
      std::cout << "episode " << i << " (game seed " << e.seed << ", "
                << (e.start.empty() ? "room_menu" : e.start) << ", " << e.mode << "): " << end.steps
                << " steps, " << end.rooms_entered << " rooms, ended in " << end.room << std::endl;
    }
    if (ok) continue;
    ++failures;
    const std::string file =
        s.out + "/soak-" + std::to_string(s.seed) + "-" + std::to_string(i) + ".txt";
    std::ofstream(file) << brelvonda::check::script_text(finding.script);
    std::cout << "FAILED episode " << i << " (game seed " << e.seed << ", "
              << (e.start.empty() ? "room_menu" : e.start) << ", " << e.mode << ") at step "
              << finding.step << ": " << finding.problem << "\n"
              << "  again: brelvonda_soak --seed " << s.seed << " --first " << i
              << " --episodes 1 --episode-steps " << s.episode_steps << "\n"
              << "  driver: " << brelvonda::check::driver_command(e, file, finding.step)
              << std::endl;
    if (!s.keep_going) break;
  }
  std::cout << "soak seed " << s.seed << ": " << total << " steps in " << (i - s.first)
            << " episodes, " << failures << (failures == 1 ? " failure" : " failures") << std::endl;
  return failures ? 1 : 0;
}
