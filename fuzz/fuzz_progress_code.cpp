// The progress code's reader on any text: it never crashes, and a code it takes makes the same
// code again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/progress_code.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  brelvonda::ProgressCode code;
  std::string why;
  if (!brelvonda::read_progress_code(text, code, why)) return 0;
  brelvonda::ProgressCode again;
  if (!brelvonda::read_progress_code(brelvonda::make_progress_code(code), again, why) ||
      again.nivel_arcade != code.nivel_arcade || again.nivel_relax != code.nivel_relax ||
      again.hscore != code.hscore) {
    __builtin_trap();
  }
  return 0;
}
