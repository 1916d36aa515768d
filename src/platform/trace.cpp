/*
 * Turns each event into one line of JSON and hands it to the stream, the kept list or both.
 */
#include "platform/trace.hpp"

#include <nlohmann/json.hpp>
#include <ostream>

namespace rt {

void Trace::emit(const char* event, std::initializer_list<TraceField> fields) {
  if (!enabled()) return;
  // The ordered type keeps keys as inserted, so step and event come first.
  nlohmann::ordered_json j;
  j["step"] = step_;
  j["event"] = event;
  for (const auto& f : fields) {
    std::visit([&](const auto& v) { j[f.key] = v; }, f.value);
  }
  std::string line = j.dump();
  if (out_) *out_ << line << '\n';
  if (keep_) lines_.push_back(std::move(line));
}

}  // namespace rt
