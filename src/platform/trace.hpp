// The trace: one JSON object a line for every happening that tests and bug reports look at
// (rooms, sounds, debug lines, saves, adverts, the end).
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iosfwd>
#include <mutex>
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

  // A line whose fields are known only later (a save's stored value, once its store has run,
  // perhaps on a saving thread): its place among the lines is kept, with the step it was asked
  // in, and the lines after it wait until it is filled. fill may be called from any thread.
  using Slot = std::uint64_t;
  Slot reserve(const char* event);
  void fill(Slot slot, std::initializer_list<TraceField> fields);

 private:
  struct Waiting {
    std::int64_t step = 0;
    const char* event = "";
    bool ready = false;
    std::string line;
  };
  std::string line_of(std::int64_t step, const char* event,
                      std::initializer_list<TraceField> fields) const;
  void write(std::string line);
  void write_ready();  // the waiting lines from the first, up to one still to be filled

  std::ostream* out_ = nullptr;
  bool keep_ = false;
  std::int64_t step_ = 0;
  std::vector<std::string> lines_;
  std::mutex waiting_mutex_;  // the lines waiting, and the writing, while a slot is open
  std::deque<Waiting> waiting_;
  Slot first_waiting_ = 0;  // the slot of waiting_.front()
};

}  // namespace rt
