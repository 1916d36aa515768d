/*
 * Turns events into JSON lines and keeps them in call order even when some get their fields late.
 * With nothing queued, a line goes straight out; once reserve has queued an unfilled one, later
 * lines wait behind it until fill releases them.
 */
#include "platform/trace.hpp"

#include <nlohmann/json.hpp>
#include <ostream>

namespace rt {

std::string Trace::line_of(std::int64_t step, const char* event,
                           std::initializer_list<TraceField> fields) const {
  nlohmann::ordered_json j;
  j["step"] = step;
  j["event"] = event;
  for (const auto& f : fields) {
    std::visit([&](const auto& v) { j[f.key] = v; }, f.value);
  }
  return j.dump();
}

void Trace::write(std::string line) {
  if (out_) *out_ << line << '\n';
  if (keep_) lines_.push_back(std::move(line));
}

void Trace::write_ready() {
  // Stops at the first unfilled line, so a queue that is not empty has an unfilled front.
  while (!waiting_.empty() && waiting_.front().ready) {
    write(std::move(waiting_.front().line));
    waiting_.pop_front();
    ++first_waiting_;
  }
}

void Trace::emit(const char* event, std::initializer_list<TraceField> fields) {
  if (!enabled()) return;
  std::string line = line_of(step_, event, fields);
  const std::lock_guard<std::mutex> hold(waiting_mutex_);
  if (waiting_.empty()) {
    write(std::move(line));
  } else {
    waiting_.push_back({step_, event, true, std::move(line)});
  }
}

Trace::Slot Trace::reserve(const char* event) {
  const std::lock_guard<std::mutex> hold(waiting_mutex_);
  // Only the pointer to the event name is kept, so its text must stay valid until fill.
  waiting_.push_back({step_, event, false, {}});
  // With first_waiting_ 5 and two lines queued before, this is slot 7, which fill finds at index
  // 2.
  return first_waiting_ + waiting_.size() - 1;
}

void Trace::fill(Slot slot, std::initializer_list<TraceField> fields) {
  const std::lock_guard<std::mutex> hold(waiting_mutex_);
  if (slot < first_waiting_ || slot - first_waiting_ >= waiting_.size()) return;
  Waiting& w = waiting_[std::size_t(slot - first_waiting_)];
  if (w.ready) return;
  w.line = line_of(w.step, w.event, fields);
  w.ready = true;
  write_ready();
}

}  // namespace rt
