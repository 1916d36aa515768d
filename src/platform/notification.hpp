// An asynchronous notification: a record of named fields, delivered in the event loop.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rt {

struct Notification {
  std::vector<std::pair<std::string, std::string>> fields;
  std::string get(const std::string& key) const {
    for (const auto& [k, v] : fields) {
      if (k == key) return v;
    }
    return {};
  }
};

}  // namespace rt
