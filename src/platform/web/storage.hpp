// The game's files in the browser: each one is a single localStorage value under
// "brelvonda/NAME" holding its whole text. setItem replaces a value at once, so a save is never
// half written. Where localStorage is missing, refused or full (it throws), the files live on in
// memory for the rest of the visit and the console says so once.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/storage.hpp"

namespace web {

class LocalStorage : public rt::Storage {
 public:
  std::optional<std::string> read(const std::string& name) override;
  // True when the browser kept the text; the game goes on with it either way.
  bool write(const std::string& name, const std::string& text) override;

 private:
  void unavailable();

  // What this visit has read or written: newer than the browser's copy when a write failed.
  std::map<std::string, std::string> memory_;
  bool warned_ = false;
};

}  // namespace web
