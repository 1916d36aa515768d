// Start-up of the whole process to its first menu frame, what the menu shows made: the game's
// own binary is run headless for one step, which it draws as the window would show it, and
// once more writing that frame as its screenshot.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The process's exit status, or -1 when it could not be started.
int run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_ProcessToFirstMenuFrame(benchmark::State& state) {
  char dir[] = "/tmp/start_bench.XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string shot = std::string(dir) + "/menu.png";
  for (auto _ : state) {
    std::remove(shot.c_str());
    const int rc = run(
        {BRELVONDA_BINARY, "--headless", "--steps", "1", "--save-dir", dir, "--screenshot", shot});
    state.PauseTiming();
    FILE* f = std::fopen(shot.c_str(), "rb");
    long size = 0;
    if (f) {
      std::fseek(f, 0, SEEK_END);
      size = std::ftell(f);
      std::fclose(f);
    }
    state.ResumeTiming();
    if (rc != 0 || size < 1000) {
      state.SkipWithError("the game did not write its first menu frame");
      break;
    }
  }
  state.SetLabel("the menu's first frame, drawn and written as a PNG");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same without the PNG (15 to 50 ms of deflate, not part of starting up): the menu's first
// step runs, making the looks it shows, and is drawn into the frame a window would show.
void BM_ProcessToFirstMenuFrameDrawn(benchmark::State& state) {
  char dir[] = "/tmp/start_bench.XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  for (auto _ : state) {
    if (run({BRELVONDA_BINARY, "--headless", "--steps", "1", "--save-dir", dir}) != 0) {
      state.SkipWithError("the game did not run its first step");
      break;
    }
  }
  state.SetLabel("the menu's first frame, drawn");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessToFirstMenuFrameDrawn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
