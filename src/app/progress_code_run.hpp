// brelvonda --progress-code and --enter-code: the saved progress of --save-dir (or the
// player's folder) as a code, and a code taken into it.
#pragma once

#include "app/options.hpp"

namespace app {

// The exit code: 0 done, 2 a code that is refused (nothing is changed), 1 a save that failed.
int run_progress_code(const DriverOptions& options);

}  // namespace app
