// A key/value file in ini form. Open by name (loading what it holds, or nothing), read numbers
// with a default, write numbers, close to store the whole file.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

class Storage;
class Trace;

class IniFile {
 public:
  // Opening takes the storage's lock on the file until close (or the end of the object).
  IniFile(Storage& storage, std::string name, Trace* trace = nullptr);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  double read(const std::string& section, const std::string& key, double fallback) const;
  void write(const std::string& section, const std::string& key, double value);
  // Store the file; false when the storage refused (the game goes on with what it holds).
  bool close();

  // The text that close stores: the file as it was read, every line kept as it stood, with the
  // written keys changed in place or added to their section.
  std::string text() const;
  // Lines that could not be read, by number (1 = first line), for a message.
  const std::vector<int>& skipped_lines() const { return skipped_; }
  // Make the text fit in `largest` bytes by leaving out lines the reader does not use (comments,
  // blank lines, lines it cannot read), the last ones first; every section and key stays. How
  // many were left out, or -1 when even without all of them the text is too long (the file is
  // then as it was).
  int fit_within(std::size_t largest);

  // The text alone, with no storage: what the file reader makes of it (for tools and tests).
  explicit IniFile(const std::string& text);

 private:
  struct Line {
    enum class Kind { other, section, pair };
    std::string text;  // as it stood, without its line break
    Kind kind = Kind::other;
    std::string section, key, value;
  };
  void parse(const std::string& text);
  void index();
  void emit_saves(bool failed);
  Storage* storage_ = nullptr;
  std::string name_;
  Trace* trace_ = nullptr;
  bool bom_ = false;
  std::string line_break_ = "\n";
  std::vector<Line> lines_;
  // section '\n' key -> the line whose value counts (the last one of that key in the section)
  std::unordered_map<std::string, std::size_t> pairs_;
  // section -> the last header or pair of it, after which a new key of that section goes
  std::unordered_map<std::string, std::size_t> section_end_;
  std::vector<int> skipped_;
  std::vector<std::pair<std::string, double>> saves_;  // written keys, traced at close
  bool dirty_ = false;
  bool closed_ = false;
};

// One key of a save and how it meets the number the file holds when the save is made: set to
// the value; the higher of the two (a stored value that is not a number counts as lower); or a
// count that this save raises by one: the value, or one more than the whole count held (0 when
// missing, not a number or below 0) when another writer has counted since.
struct IniWrite {
  enum class Merge { set, keep_higher, count };
  std::string section, key;
  double value = 0;
  Merge merge = Merge::set;
};
// The text of a file (none when it is missing) with the writes made in order; kept, when given,
// gets the value each write left in the file (the stored one where a merge kept it).
std::string apply_writes(const std::string* stored, const std::vector<IniWrite>& writes,
                         std::vector<double>* kept = nullptr);

// Numbers as the file writes them: whole numbers without a fraction, others exactly.
std::string format_number(double v);
// A number from text in the "C" way; false when the text is not wholly a number.
bool parse_number(const std::string& text, double& out);

// A key/value file's text made to fit within largest bytes as IniFile::fit_within does, for
// Storage::fit: the lines left out, or -1 (text untouched) when it cannot.
int fit_ini_text(std::string& text, std::size_t largest);

}  // namespace rt
