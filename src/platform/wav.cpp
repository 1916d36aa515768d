/*
 * Writes and reads 16-bit stereo PCM behind a fixed 44-byte header, low byte first whatever the
 * host's byte order. Decoding accepts just this layout, with the data chunk at offset 36.
 */
#include "platform/wav.hpp"

namespace rt {

namespace {
void put16(std::string& out, std::uint32_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
std::uint32_t get(const std::string& in, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // From the highest byte down: 0x44, 0xAC gives 0xAC44, 44100. The uint8_t cast keeps a signed
  // char from spreading its sign bits.
  for (int k = bytes - 1; k >= 0; --k)
    v = (v << 8) | std::uint8_t(in[at + std::size_t(k)]);
  return v;
}
constexpr std::size_t header_size = 44;
}  // namespace

std::string encode_wav(const std::vector<std::int16_t>& stereo, int rate) {
  const auto data_bytes = std::uint32_t(stereo.size() * 2);
  std::string out;
  out.reserve(header_size + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36.
  put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // plain PCM
  put16(out, 2);  // channels
  put32(out, std::uint32_t(rate));
  put32(out, std::uint32_t(rate) * 4);  // bytes a second
  put16(out, 4);                        // bytes a frame
  put16(out, 16);                       // bits a sample
  out += "data";
  put32(out, data_bytes);
  for (std::int16_t s : stereo)
    put16(out, std::uint16_t(s));
  return out;
}

bool decode_wav(const std::string& in, std::vector<std::int16_t>& stereo, int& rate) {
  if (in.size() < header_size || in.compare(0, 4, "RIFF") != 0 ||
      in.compare(8, 8, "WAVEfmt ") != 0 || in.compare(36, 4, "data") != 0) {
    return false;
  }
  if (get(in, 20, 2) != 1 || get(in, 22, 2) != 2 || get(in, 34, 2) != 16) return false;
  const std::size_t bytes = get(in, 40, 4);
  // Whole frames only, and no more than the input holds; the size check above keeps the
  // subtraction from wrapping. Bytes after the data are ignored. On failure stereo and rate are
  // untouched.
  if (bytes % 4 != 0 || in.size() - header_size < bytes) return false;
  rate = int(get(in, 24, 4));
  stereo.resize(bytes / 2);
  for (std::size_t k = 0; k < stereo.size(); ++k)
    stereo[k] = std::int16_t(std::uint16_t(get(in, header_size + 2 * k, 2)));
  return true;
}

}  // namespace rt
