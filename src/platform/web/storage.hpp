// The game's files in the browser, kept by the page (page/saves.js) in IndexedDB: one object
// store, a record a file holding its whole text. Start-up reads what the page read while the
// program downloaded. A submitted save runs inside a readwrite transaction of its own, which
// reads the file, runs the save's edits on it (the game's merge of each key) and writes the
// result: the browser runs those transactions one at a time across all the page's tabs, so
// the saves of two tabs never interleave. Where the store cannot be read, the files live on in
// memory for the rest of the visit, and a file that cannot be read is never written over.
//
// The text goes between the page and the game as UTF-8 bytes with their length, so that every
// character survives the trip: a NUL, a byte-order mark, a lone half of a UTF-16 pair (which
// becomes U+FFFD, and takes nothing after it along).
//
// A save of another tab is heard on the page's BroadcastChannel and passed to `changed`.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/storage.hpp"

namespace web {

class BrowserStorage : public rt::Storage {
 public:
  BrowserStorage();
  ~BrowserStorage() override;
  void submit(const std::string& name, Edit edit) override;
  void worth_keeping() override;

  // From the page: the transaction of a submitted save holds its file now, whose text is
  // text (of length bytes; -1 when it cannot be read, -2 when there is none); another tab stored
  // a file; a store was not kept.
  void run_submitted(int id, const char* text, int length);
  void heard(const std::string& name, const std::string& text);
  void lost(const std::string& name, const std::string& text, const std::string& why);

 protected:
  Loaded load(const std::string& name) override;
  bool save(const std::string& name, const std::string& text, std::string& why) override;

 private:
  std::map<int, std::pair<std::string, Edit>> submitted_;
  int next_id_ = 0;
  // The file as the running transaction read it, while one runs.
  bool in_transaction_ = false;
  Loaded read_;
};

// Say on the page, once, that progress will not be kept, and why (also on the console).
void show_storage_note(const std::string& message);

}  // namespace web
