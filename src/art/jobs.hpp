// Running the independent jobs of making the art on every core there is. Each job writes only
// its own result, and the results are put together in one fixed order afterwards, so what is
// made is the same however the jobs were spread. Without threads (the web build), and in the
// fuzzing build, they run one after another.
#pragma once

#include <functional>
#include <vector>

namespace art {

void run_jobs(const std::vector<std::function<void()>>& jobs);

}  // namespace art
