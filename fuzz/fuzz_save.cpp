// The saved-progress reader on any bytes, and its round trip: the text it stores reads back as
// the same file, keys written into it read back equal, and the rest of the file stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ini.hpp"

namespace {

const char* const keys[] = {"vc",     "nivel_arcade", "nivel_relax", "musica",
                            "hscore", "score",        "helped1"};
const char* const sections[] = {"data", "", "other"};

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The last bytes choose up to three writes; the rest is the file.
  const std::size_t write_bytes = size < 3 * 9 ? 0 : 3 * 9;
  const std::string text(reinterpret_cast<const char*>(data), size - write_bytes);
  rt::IniFile file(text);
  const std::string stored = file.text();
  rt::IniFile again(stored);
  require(again.text() == stored);
  for (const char* section : sections) {
    for (const char* key : keys) {
      const double a = file.read(section, key, -7.5), b = again.read(section, key, -7.5);
      require(a == b || (a != a && b != b));
    }
  }
  const std::uint8_t* w = data + size - write_bytes;
  for (std::size_t i = 0; i < write_bytes; i += 9) {
    const char* section = sections[w[i] % 3];
    const char* key = keys[(w[i] / 3) % 7];
    std::int64_t whole = 0;
    std::memcpy(&whole, w + i + 1, sizeof whole);
    // The game writes whole numbers; now and then a fraction.
    const double value = (w[i] & 0x80) ? double(whole) / 1024.0 : double(whole % 1000000000000);
    file.write(section, key, value);
    rt::IniFile written(file.text());
    require(written.read(section, key, -7.5) == value);
    require(written.text() == file.text());
  }
  return 0;
}
