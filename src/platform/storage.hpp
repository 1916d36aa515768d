// Where named files of the game's own live: a folder on the desktop, localStorage on the web,
// memory in tests. A write is all or nothing.
//
// A file that exists but cannot be read is never written over: the game plays on with what it
// holds in memory and this storage saves nothing more to that file until the game ends. A save
// that fails is said once (through the report callback) and tried again at the next save, which
// then stores everything the failed one held.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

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

  // Why saved progress is not being kept, for a note on screen; empty while saves work.
  const std::string& problem() const { return problem_; }
  // How many stores this session did not keep.
  int failed_stores() const { return failed_stores_; }
  // Called once with a message when saving starts failing, or a file cannot be read.
  std::function<void(const std::string&)> report;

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

 private:
  void fail(const std::string& message);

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
class FolderStorage : public Storage {
 public:
  explicit FolderStorage(std::string folder) : folder_(std::move(folder)) {}
  ~FolderStorage() override;
  const std::string& folder() const { return folder_; }
  std::string path_of(const std::string& name) const;

  // For tests: stop a save after the temporary file is written, before the rename.
  bool fail_before_rename = false;

 protected:
  Loaded load(const std::string& name) override;
  bool save(const std::string& name, const std::string& text, std::string& why) override;
  void lock(const std::string& name) override;
  void unlock(const std::string& name) override;

 private:
  std::string folder_;
  struct Held {
    int fd = -1;
    int depth = 0;  // accesses of this process that hold it
  };
  std::map<std::string, Held> locks_;
};

// The folder for the game's own files on this machine: $XDG_DATA_HOME/brelvonda, or
// ~/.local/share/brelvonda.
std::string default_save_folder(const std::string& game);

}  // namespace rt
