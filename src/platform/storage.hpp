// Where named files of the game's own live: a folder on the desktop, localStorage on the web,
// memory in tests. A write is all or nothing.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace rt {

class Storage {
 public:
  virtual ~Storage() = default;
  // The whole text of the file, or nothing when it does not exist or cannot be read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Replace the file's text at once; false when that failed (the old text is then whole).
  virtual bool write(const std::string& name, const std::string& text) = 0;
};

class MemoryStorage : public Storage {
 public:
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& text) override;
  std::map<std::string, std::string> files;
};

// Files in a folder, made when first written. A save writes a temporary file beside the
// target, flushes it to the disk and renames it over the target, so a crash at any moment
// leaves either the old file or the new one, never a torn one.
class FolderStorage : public Storage {
 public:
  explicit FolderStorage(std::string folder) : folder_(std::move(folder)) {}
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& text) override;
  const std::string& folder() const { return folder_; }
  std::string path_of(const std::string& name) const;

  // For tests: stop a save after the temporary file is written, before the rename.
  bool fail_before_rename = false;

 private:
  std::string folder_;
};

// The folder for the game's own files on this machine: $XDG_DATA_HOME/brelvonda, or
// ~/.local/share/brelvonda.
std::string default_save_folder(const std::string& game);

}  // namespace rt
