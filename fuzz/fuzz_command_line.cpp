// The command line on any words (the bytes split at NUL and newline): it is taken or refused
// with a message, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) args.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    const char c = char(data[i]);
    if (c == '\0' || c == '\n') {
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  app::DriverOptions options;
  std::string error;
  const bool taken = app::parse_options(args, options, error);
  if (taken == !error.empty()) std::abort();
  if (taken && options.steps && *options.steps < 0) std::abort();
  return 0;
}
