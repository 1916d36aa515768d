// A WAV file of 16-bit interleaved stereo samples: how the headless driver hands over the sound
// it mixed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

std::string encode_wav(const std::vector<std::int16_t>& stereo, int rate);

// The samples of a file encode_wav wrote; false for anything else.
bool decode_wav(const std::string& bytes, std::vector<std::int16_t>& stereo, int& rate);

}  // namespace rt
