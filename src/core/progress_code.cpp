/*
 * Packs two levels and a high score into 36 bits, spells them as symbols with a check, and turns
 * such a text back into the record. Writer and reader share the field widths, their order and
 * check_of, so changing any of these makes codes already handed out unreadable. progress_in and
 * progress_writes link the record to the saved file: one fills it from the file, the other makes
 * the writes that take it in.
 */
#include "core/progress_code.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/progress.hpp"

namespace brelvonda {

namespace {
const std::string symbols = "23456789ACFHLRWY";
constexpr int level_bits = 6, score_bits = 24;
constexpr int known_bits = 2 * level_bits + score_bits;  // 36: nine symbols
constexpr int check_modulus = 251;
constexpr std::size_t shortest = known_bits / 4 + 2;

// The count of symbols starts the sum, since an extra zero symbol at the end would otherwise leave
// it unchanged. 251 is prime and larger than any place or symbol value, so one wrong data symbol
// always shifts the result.
int check_of(const std::vector<int>& data) {
  long long sum = static_cast<long long>(data.size());
  for (std::size_t i = 0; i < data.size(); ++i)
    sum += static_cast<long long>(i + 1) * data[i];
  return static_cast<int>(sum % check_modulus);
}

// Clamping also keeps a value inside its bit field: 50 fits in 6 bits and 9999999 in 24, so no
// field spills into its neighbour.
std::uint64_t whole(double v, double low, double high) {
  return static_cast<std::uint64_t>(std::clamp(std::floor(v), low, high));
}
}  // namespace

// Levels 1 and 1 with score 0 give the data values 0 4 1 0 0 0 0 0 0; the check is 9 + 2*4 + 3*1 =
// 20, split into 1 and 4, and the code reads 2632-2222-236.
std::string make_progress_code(const ProgressCode& p) {
  std::uint64_t bits = whole(p.nivel_arcade, 1, last_level);
  bits = (bits << level_bits) | whole(p.nivel_relax, 1, last_level);
  bits = (bits << score_bits) | whole(p.hscore, 0, highest_score);
  std::vector<int> data;
  for (int shift = known_bits - 4; shift >= 0; shift -= 4)
    data.push_back(static_cast<int>((bits >> shift) & 15));
  const int check = check_of(data);
  data.push_back(check / 16);
  data.push_back(check % 16);
  std::string out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += '-';
    out += symbols[static_cast<std::size_t>(data[i])];
  }
  return out;
}

bool read_progress_code(const std::string& text, ProgressCode& out, std::string& why) {
  std::vector<int> values;
  for (const char c : text) {
    if (c == '-' || c == ' ') continue;
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const auto at = symbols.find(upper);
    if (upper == '\0' || at == std::string::npos) {
      why.assign(1, '"').append(1, c).append("\" is no symbol of a progress code (they are ");
      why.append(symbols).append(")");
      return false;
    }
    values.push_back(static_cast<int>(at));
    // With at most 62 data symbols, every place stays below the check's modulus.
    if (values.size() > 64) {
      why = "longer than any progress code";
      return false;
    }
  }
  if (values.size() < shortest) {
    why = "too short for a progress code (" + std::to_string(shortest) + " symbols)";
    return false;
  }
  const std::vector<int> data(values.begin(), values.end() - 2);
  if (check_of(data) != values[values.size() - 2] * 16 + values.back()) {
    why = "a symbol is wrong (the check does not match): look at the code again";
    return false;
  }
  // Only the first nine data symbols are decoded; further ones have counted in the check and are
  // then ignored.
  std::uint64_t bits = 0;
  for (int i = 0; i < known_bits / 4; ++i)
    bits = (bits << 4) | static_cast<std::uint64_t>(data[static_cast<std::size_t>(i)]);
  const auto field = [&](int from, int width) {
    return static_cast<double>((bits >> (known_bits - from - width)) & ((1ULL << width) - 1));
  };
  ProgressCode p;
  p.nivel_arcade = field(0, level_bits);
  p.nivel_relax = field(level_bits, level_bits);
  p.hscore = field(2 * level_bits, score_bits);
  // The bit fields can hold more than the game allows, levels up to 63 and scores up to 16777215,
  // so a matching check alone is not enough.
  if (p.nivel_arcade < 1 || p.nivel_arcade > last_level || p.nivel_relax < 1 ||
      p.nivel_relax > last_level || p.hscore > highest_score) {
    why = "the code holds a level or a score this game does not have";
    return false;
  }
  out = p;
  return true;
}

ProgressCode progress_in(const rt::IniFile& file) {
  ProgressCode p;
  p.nivel_arcade = std::clamp(std::floor(file.read("data", "nivel_arcade", 1)), 1.0, last_level);
  p.nivel_relax = std::clamp(std::floor(file.read("data", "nivel_relax", 1)), 1.0, last_level);
  p.hscore = std::clamp(std::floor(file.read("data", "hscore", 0)), 0.0, highest_score);
  return p;
}

std::vector<rt::IniWrite> progress_writes(const ProgressCode& code) {
  using Merge = rt::IniWrite::Merge;
  return {{"data", "nivel_arcade", code.nivel_arcade, Merge::keep_higher},
          {"data", "nivel_relax", code.nivel_relax, Merge::keep_higher},
          {"data", "hscore", code.hscore, Merge::keep_higher}};
}

}  // namespace brelvonda
