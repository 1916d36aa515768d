// The game's files in the browser: each one is a single localStorage value under
// "brelvonda/NAME" holding its whole text. setItem replaces a value at once, so a save is never
// half written. Where localStorage is missing, refused or full (it throws), the files live on in
// memory for the rest of the visit, and a value that cannot be read is never written over.
//
// The text goes between the page and the game as UTF-8 bytes with their length, so that every
// character survives the trip: a NUL, a byte-order mark, a lone half of a UTF-16 pair (which
// becomes U+FFFD, and takes nothing after it along).
//
// A submitted save runs under the Web Lock named by its key, where the browser has them: it reads
// the stored text again when its turn comes, so the saves of two tabs never interleave. A save
// of another tab is heard through the page's storage event and passed to `changed`.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/storage.hpp"

namespace web {

class LocalStorage : public rt::Storage {
 public:
  LocalStorage();
  ~LocalStorage() override;
  void submit(const std::string& name, Edit edit) override;

  // From the page: the lock of a submitted save is held now; another tab stored a key.
  void run_submitted(int id);
  void heard(const std::string& key, const std::string& text);

 protected:
  Loaded load(const std::string& name) override;
  bool save(const std::string& name, const std::string& text, std::string& why) override;

 private:
  std::map<int, std::pair<std::string, Edit>> submitted_;
  int next_id_ = 0;
};

// Say on the page, once, that progress will not be kept, and why (also on the console).
void show_storage_note(const std::string& message);

}  // namespace web
