// A key/value file in ini form. Open by name (loading what it holds, or nothing), read numbers
// with a default, write numbers, close to store the whole file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rt {

class Storage;
class Trace;

class IniFile {
 public:
  IniFile(Storage& storage, std::string name, Trace* trace = nullptr);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  double read(const std::string& section, const std::string& key, double fallback) const;
  void write(const std::string& section, const std::string& key, double value);
  // Store the file; false when the storage refused (the game goes on with what it holds).
  bool close();

  // The text that close stores.
  std::string text() const;
  // Lines that could not be read, by number (1 = first line), for a message.
  const std::vector<int>& skipped_lines() const { return skipped_; }

 private:
  struct Entry {
    std::string section, key, value;
  };
  void parse(const std::string& text);
  Storage& storage_;
  std::string name_;
  Trace* trace_;
  std::vector<std::string> section_order_;
  std::vector<Entry> entries_;
  std::vector<int> skipped_;
  bool dirty_ = false;
  bool closed_ = false;
};

// Numbers as the file writes them: whole numbers without a fraction, others exactly.
std::string format_number(double v);
// A number from text in the "C" way; false when the text is not wholly a number.
bool parse_number(const std::string& text, double& out);

}  // namespace rt
