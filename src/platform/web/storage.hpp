// The game's files in the browser: each one is a single localStorage value under
// "brelvonda/NAME" holding its whole text. setItem replaces a value at once, so a save is never
// half written. Where localStorage is missing, refused or full (it throws), the files live on in
// memory for the rest of the visit, and a value that cannot be read is never written over.
#pragma once

#include <string>

#include "platform/storage.hpp"

namespace web {

class LocalStorage : public rt::Storage {
 protected:
  Loaded load(const std::string& name) override;
  bool save(const std::string& name, const std::string& text, std::string& why) override;
};

// Say on the page, once, that progress will not be kept, and why (also on the console).
void show_storage_note(const std::string& message);

}  // namespace web
