// The trace: one JSON object a line for every happening that tests and bug reports look at
// (rooms, sounds, debug lines, saves, adverts, the end).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace rt {

using TraceValue = std::variant<double, std::int64_t, bool, std::string>;

struct TraceField {
  const char* key;
  TraceValue value;
};

class Trace {
 public:
  Trace() = default;
  explicit Trace(std::ostream* out) : out_(out) {}
  void set_output(std::ostream* out) { out_ = out; }
  // Also keep every line in memory (tests read them back).
  void set_keep(bool keep) { keep_ = keep; }
  void set_step(std::int64_t step) { step_ = step; }
  bool enabled() const { return out_ != nullptr || keep_; }

  void emit(const char* event, std::initializer_list<TraceField> fields);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::ostream* out_ = nullptr;
  bool keep_ = false;
  std::int64_t step_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace rt
