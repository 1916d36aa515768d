#include "art/jobs.hpp"

#if (!defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)) && \
    !defined(BRELVONDA_ART_IN_TURN)
#define ART_THREADS 1
#include <algorithm>
#include <atomic>
#include <thread>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace art {

void run_jobs(const std::vector<std::function<void()>>& jobs) {
#if ART_THREADS
  // Six at most: the longest job (the backdrops) sets the time by then, and every thread's
  // scratch adds to what the process holds afterwards.
  const std::size_t cores = std::min(6u, std::max(1u, std::thread::hardware_concurrency()));
  const std::size_t helpers = std::min(cores, jobs.size()) - 1;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k = next++; k < jobs.size(); k = next++)
      jobs[k]();
  };
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t)
    threads.emplace_back(work);
  work();
  for (auto& t : threads)
    t.join();
#if defined(__GLIBC__)
  // Each thread's scratch went back to an allocator arena of its own, which keeps it: hand it
  // back to the system, or the process stays some 20 MB larger for good.
  malloc_trim(0);
#endif
#else
  for (const auto& job : jobs)
    job();
#endif
}

}  // namespace art
