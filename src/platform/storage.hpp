// Where named files of the game's own live: a folder on the desktop, localStorage on the web,
// memory in tests. A write is all or nothing.
//
// A file that exists but cannot be read is never written over: the game plays on with what it
// holds in memory and this storage saves nothing more to that file until the game ends. A save
// that fails is said once (through the report callback) and tried again at the next save, which
// then stores everything the failed one held.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace rt {

class Storage {
 public:
  virtual ~Storage() = default;

  // One access to a file: begin (which waits for another copy of the game to finish its own
  // access, where files are shared) and reads it, store stores it, end lets others in again.
  // begin gives the whole text, or nothing when the file is missing or cannot be read.
  std::optional<std::string> begin(const std::string& name);
  // False when the text was not kept; the old text is then whole.
  bool store(const std::string& name, const std::string& text);
  void end(const std::string& name);

  // A change of a file's text, made on what is stored at the moment it runs: the stored text
  // (null when the file is missing or cannot be read) to the text to store.
  using Edit = std::function<std::string(const std::string* stored)>;
  // Run an edit in one access (begin, the edit, store, end). Here at once; a storage that saves
  // in the background runs it later, off the caller's thread, in the order submitted.
  virtual void submit(const std::string& name, Edit edit);
  // Wait until every submitted edit has been stored or has failed.
  virtual void flush() {}
  // The player has won something: a storage that its platform may clear of its own accord (the
  // browser's) asks to be kept.
  virtual void worth_keeping() {}

  // A file larger than this is not read (nor written over): the game's own saves hold a few
  // hundred bytes, and a file a thousand times that would stall every save.
  static constexpr long long largest_file = 1 << 20;

  // Why saved progress is not being kept, for a note on screen; empty while saves work.
  std::string problem() const;
  // How many stores this session did not keep.
  int failed_stores() const;
  // Whether a store of this file is refused at once (it could not be read at its opening).
  bool refuses(const std::string& name) const;
  // Called once with a message when saving starts failing, or a file cannot be read, or when
  // something is wrong that saving works around (it may be called from a saving thread).
  std::function<void(const std::string&)> report;
  // How a text that would grow a file past largest_file makes room: it leaves out what its
  // reader does not use and says how many lines that was, or -1 when it cannot. The world gives
  // its key/value files' way (fit_ini_text); without one such a text is not stored.
  std::function<int(std::string& text, std::size_t largest)> fit;
  // Called when another copy of the game has stored a file, with its new text (where the
  // storage hears of it: the browser's other tabs).
  std::function<void(const std::string& name, const std::string& text)> changed;

 protected:
  enum class Found { text, missing, unreadable };
  struct Loaded {
    Found found = Found::missing;
    std::string text;
    std::string why;  // when unreadable: what stopped the reading
  };
  virtual Loaded load(const std::string& name) = 0;
  // Replace the file's text at once; false with a reason when that failed.
  virtual bool save(const std::string& name, const std::string& text, std::string& why) = 0;
  virtual void lock(const std::string& /*name*/) {}
  virtual void unlock(const std::string& /*name*/) {}
  // One access that runs a run of edits one after the other and stores once.
  bool run(const std::string& name, const std::vector<Edit>& edits);
  // Say something that does not stop saving (no note on screen).
  void warn(const std::string& message);
  // A store that save() took but that was not kept after all (the browser's storage found full
  // when its transaction ended): as a failed save, the text is kept for the next one.
  void store_failed(const std::string& name, const std::string& text, const std::string& why) {
    not_stored(name, text, why);
  }

 private:
  void fail(const std::string& message);
  // A store that did not keep the text: it is kept for the next save, and the first of a run
  // of them is said.
  bool not_stored(const std::string& name, const std::string& text, const std::string& why);
  bool fitted_reported_ = false;  // a file made to fit under the largest size has been said

  mutable std::mutex state_;  // the fields below, read by the game while a save runs

  std::set<std::string> unreadable_;            // never written this session
  std::map<std::string, std::string> unsaved_;  // newer than the stored text
  std::string problem_;
  int failed_stores_ = 0;
};

class MemoryStorage : public Storage {
 public:
  std::map<std::string, std::string> files;
  // For tests: files that exist but cannot be read, and a store that fails.
  std::set<std::string> unreadable;
  bool refuse_writes = false;

 protected:
  Loaded load(const std::string& name) override;
  bool save(const std::string& name, const std::string& text, std::string& why) override;
};

// Files in a folder, made when first written. A save writes a temporary file of its own beside
// the target, flushes it to the disk, renames it over the target and flushes the folder, so a
// crash at any moment leaves either the old file or the new one, never a torn one. An access
// holds a lock on NAME.lock, so two copies of the game never interleave their reads and writes.
//
// Submitted edits run on a thread of their own, one after another in the order submitted (a run
// of them waiting for one file is stored in one access), so the game never waits for the disk.
// An access made directly (begin) first waits for the edits before it; the end of the storage
// waits for all of them.
class FolderStorage : public Storage {
 public:
  explicit FolderStorage(std::string folder) : folder_(std::move(folder)) {}
  ~FolderStorage() override;
  const std::string& folder() const { return folder_; }
  std::string path_of(const std::string& name) const;

  void submit(const std::string& name, Edit edit) override;
  void flush() override;
  // The file read as an access reads it, but with no lock and no folder made: for a look that
  // writes nothing. Its text; or nothing, with `why` empty when the file is missing and saying
  // what stopped the reading when it cannot be read.
  std::optional<std::string> look(const std::string& name, std::string& why);

  // For tests: stop a save after the temporary file is written, before the rename.
  bool fail_before_rename = false;

 protected:
  Loaded load(const std::string& name) override;
  bool save(const std::string& name, const std::string& text, std::string& why) override;
  void lock(const std::string& name) override;
  void unlock(const std::string& name) override;

 private:
  void write_in_turn();
  std::string folder_;
  struct Held {
    int fd = -1;
    int depth = 0;  // accesses of this process that hold it
  };
  std::recursive_mutex access_;  // one access at a time within the process
  std::map<std::string, Held> locks_;
  bool lock_reported_ = false;
  bool take_lock(int fd);
  std::atomic<bool> wait_reported_{false};

  struct Job {
    std::string name;
    Edit edit;
  };
  std::mutex jobs_mutex_;
  std::condition_variable jobs_changed_;
  std::deque<Job> jobs_;
  bool writing_ = false, stopping_ = false;
  std::thread writer_;
};

// The folder for the game's own files on this machine: $XDG_DATA_HOME/brelvonda, or
// ~/.local/share/brelvonda.
std::string default_save_folder(const std::string& game);

}  // namespace rt
