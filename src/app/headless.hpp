// The headless driver: runs a session step by step from an input script, with no window.
#pragma once

#include "app/options.hpp"

namespace app {

// The process exit code: 0 done, 2 bad command line, layout or script, 1 anything else.
int run_headless(const DriverOptions& options);

}  // namespace app
