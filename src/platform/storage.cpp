/*
 * Runs each access to a named file as begin, edits, store and end, with the actual reading,
 * writing and locking left to the load, save, lock and unlock of a derived class. Text that could
 * not be stored waits in unsaved_, which begin prefers to the stored file, so later edits build on
 * it and the next successful store writes it too. The mutex state_ guards this bookkeeping and is
 * released before load, save and report are called.
 */
#include "platform/storage.hpp"

#include <cstdlib>

namespace rt {

// The file lock is still held on every return, including an empty one, so each begin needs its
// end.
std::optional<std::string> Storage::begin(const std::string& name) {
  lock(name);
  {
    // What a failed save held is newer than the stored text, and what the game has written to a
    // file it could not read lives only here.
    std::lock_guard<std::mutex> hold(state_);
    if (const auto pending = unsaved_.find(name); pending != unsaved_.end()) return pending->second;
    if (unreadable_.count(name)) return std::nullopt;
  }
  Loaded loaded = load(name);
  if (loaded.found == Found::text) return std::move(loaded.text);
  if (loaded.found == Found::unreadable) {
    {
      std::lock_guard<std::mutex> hold(state_);
      unreadable_.insert(name);
    }
    fail("cannot read the saved progress (" + loaded.why +
         "); the game plays on but saves nothing until it is started again, so that the file "
         "stays as it is");
  }
  return std::nullopt;
}

bool Storage::store(const std::string& name, const std::string& text) {
  {
    std::lock_guard<std::mutex> hold(state_);
    if (unreadable_.count(name)) {
      // The refused text becomes what the next begin returns, so the session still reads back its
      // own changes.
      unsaved_[name] = text;
      ++failed_stores_;
      return false;
    }
  }
  std::string why;
  if (save(name, text, why)) {
    std::lock_guard<std::mutex> hold(state_);
    unsaved_.erase(name);
    // An unreadable file stays refused, so its message must outlast successful saves of other
    // files.
    if (unreadable_.empty()) problem_.clear();
    return true;
  }
  return not_stored(name, text, why);
}

bool Storage::not_stored(const std::string& name, const std::string& text, const std::string& why) {
  bool first = false;
  {
    std::lock_guard<std::mutex> hold(state_);
    unsaved_[name] = text;
    ++failed_stores_;
    // Read before fail sets problem_; fail locks state_ itself, and a std::mutex cannot be locked
    // twice by one thread, so it is called after this block.
    first = problem_.empty();
  }
  // One message for a run of failed saves; a save that works ends the run.
  if (first) fail("could not save progress (" + why + "); trying again at the next save");
  return false;
}

void Storage::end(const std::string& name) {
  unlock(name);
}

void Storage::submit(const std::string& name, Edit edit) {
  // The result is dropped here; a failure shows through problem and failed_stores.
  run(name, {std::move(edit)});
}

bool Storage::run(const std::string& name, const std::vector<Edit>& edits) {
  const std::optional<std::string> stored = begin(name);
  std::string text = stored ? *stored : std::string();
  const std::string* current = stored ? &text : nullptr;
  for (const Edit& edit : edits) {
    // The edit's result is complete before text is assigned, so an edit may read current while it
    // points at text. With nothing stored, the first edit gets null and the second gets the first
    // one's result.
    text = edit(current);
    current = &text;
  }
  // What the game writes it can read again: a save never grows a file past the largest one read.
  // Lines the reader does not use make room first; a file of nothing but keys is not grown.
  bool stored_ok = false;
  // With nothing stored, a text over 1048576 bytes counts as growth; one no longer than the stored
  // text skips fitting, so shrinking is not blocked.
  if (text.size() > std::size_t(largest_file) && (!stored || text.size() > stored->size())) {
    const int dropped = fit ? fit(text, std::size_t(largest_file)) : -1;
    if (dropped < 0) {
      stored_ok = not_stored(name, text,
                             name + " would grow past " + std::to_string(largest_file) +
                                 " bytes, the most saved progress is read at, with every line "
                                 "of it a section or a key");
      end(name);
      return stored_ok;
    }
    if (!fitted_reported_) {
      fitted_reported_ = true;
      warn(name + " is at the largest size saved progress is read at (" +
           std::to_string(largest_file) + " bytes): " + std::to_string(dropped) +
           " lines it does not use (comments, blank lines, lines it cannot read) were left out "
           "to keep it readable");
    }
  }
  stored_ok = store(name, text);
  end(name);
  return stored_ok;
}

std::string Storage::problem() const {
  std::lock_guard<std::mutex> hold(state_);
  return problem_;
}

int Storage::failed_stores() const {
  std::lock_guard<std::mutex> hold(state_);
  return failed_stores_;
}

bool Storage::refuses(const std::string& name) const {
  std::lock_guard<std::mutex> hold(state_);
  return unreadable_.count(name) > 0;
}

void Storage::fail(const std::string& message) {
  {
    std::lock_guard<std::mutex> hold(state_);
    problem_ = message;
  }
  // Called with state_ released, so the callback may itself call problem or failed_stores.
  if (report) report(message);
}

void Storage::warn(const std::string& message) {
  if (report) report(message);
}

Storage::Loaded MemoryStorage::load(const std::string& name) {
  // Tested before files, so a name in both sets reads as unreadable.
  if (unreadable.count(name)) return {Found::unreadable, {}, name + ": cannot be read"};
  const auto found = files.find(name);
  if (found == files.end()) return {};
  return {Found::text, found->second, {}};
}

bool MemoryStorage::save(const std::string& name, const std::string& text, std::string& why) {
  if (refuse_writes) {
    why = name + ": the storage refused the write";
    return false;
  }
  files[name] = text;
  return true;
}

std::string FolderStorage::path_of(const std::string& name) const {
  // An empty folder gives the bare name, relative to the working directory.
  return folder_.empty() ? name : folder_ + "/" + name;
}

// A variable set to nothing counts as unset. For game "g", HOME "/home/u" alone gives
// "/home/u/.local/share/g"; with neither variable the result is the relative folder "g".
std::string default_save_folder(const std::string& game) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/" + game;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/" + game;
  }
  return game;
}

}  // namespace rt
