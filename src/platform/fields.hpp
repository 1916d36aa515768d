// A writer of named values: how a kind lists its own fields (and the game its state record)
// for the JSON dump, without every kind seeing the JSON library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.hpp"

namespace rt {

class Fields {
 public:
  Fields();
  ~Fields();
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  void put(const char* name, double v);
  void put(const char* name, int v);
  void put(const char* name, std::int64_t v);
  void put(const char* name, bool v);
  void put(const char* name, const std::string& v);
  void put(const char* name, const char* v);
  void put(const char* name, const std::optional<double>& v);  // null while unset
  void put(const char* name, const std::vector<double>& v);
  void put(const char* name, const Fields& object);  // an object of its own
  // Instance references: their ids, null for none.
  void put_ids(const char* name, const std::vector<InstanceId>& ids);

  // The JSON text of what was put, as an object.
  std::string json() const;
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
