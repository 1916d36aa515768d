#include "art/jobs.hpp"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define ART_THREADS 1
#include <algorithm>
#include <atomic>
#include <thread>
#endif

namespace art {

void run_jobs(const std::vector<std::function<void()>>& jobs) {
#if ART_THREADS
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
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
#else
  for (const auto& job : jobs)
    job();
#endif
}

}  // namespace art
