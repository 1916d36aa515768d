// brelvonda --bot: a bot plays one level with no window and prints how it went.
#pragma once

#include "app/options.hpp"

namespace app {

// The process exit code: 0 the game was played (won or lost), 2 bad input, 1 anything else.
int run_bot(const DriverOptions& options);

}  // namespace app
