#include "platform/ini.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/storage.hpp"
#include "platform/trace.hpp"

namespace rt {

namespace {
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

std::string format_number(double v) {
  char buf[64];
  // Whole doubles below 9e15 are exact, so 3.0 is written as 3. Any other finite value needs 17
  // digits to read back as the same double: 0.1 becomes 0.10000000000000001.
  if (std::isfinite(v) && std::fabs(v) < 9e15 && v == std::floor(v)) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", v);
  }
  return buf;
}

namespace {
bool digit(char c) {
  return c >= '0' && c <= '9';
}

// Decimal digits with an optional sign, fraction and exponent, and nothing else: no hexadecimal
// ("0x1A" is not 26), no "inf" or "nan", no byte the reader would stop at (a NUL).
bool decimal_text(const std::string& t) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && digit(t[i]))
      ++i;
    return i - from;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t whole = digits(), fraction = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    fraction = digits();
  }
  if (whole + fraction == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}
}  // namespace

bool parse_number(const std::string& text, double& out) {
  const std::string t = trim(text);
  if (t.empty()) return false;
  // Values may be quoted, as some ini writers do.
  std::string body = t;
  if (body.size() >= 2 && body.front() == '"' && body.back() == '"') {
    body = trim(body.substr(1, body.size() - 2));
  }
  if (!decimal_text(body)) return false;
  const double v = std::strtod(body.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

IniFile::IniFile(Storage& storage, std::string name, Trace* trace)
    : storage_(&storage), name_(std::move(name)), trace_(trace) {
  if (auto text = storage_->begin(name_)) parse(*text);
}

IniFile::IniFile(const std::string& text) {
  parse(text);
  // Marked closed from the start, so neither close nor the destructor reaches the null storage_.
  closed_ = true;
}

IniFile::~IniFile() {
  if (closed_) return;
  emit_saves(false);
  storage_->end(name_);
}

namespace {
const char* const bom = "\xEF\xBB\xBF";

std::string pair_key(const std::string& section, const std::string& key) {
  // Parsed names cannot hold a line break, so section ab with key c never collides with section a
  // with key bc.
  return section + '\n' + key;
}
}  // namespace

// A line that is neither a section, a key = value pair, a comment nor blank is skipped; so is a
// pair outside any section. Every line is kept as it stands, so that storing the file again
// loses nothing a person wrote in it. Nothing in a file can stop the game from starting.
void IniFile::parse(const std::string& text) {
  std::size_t at = 0;
  if (text.compare(0, 3, bom) == 0) {
    bom_ = true;
    at = 3;
  }
  std::string section;
  bool in_section = false;
  int number = 0;
  bool first_break = true;
  while (at < text.size()) {
    // A line ends at CR LF, LF or CR alone; the file is written back with the first of them.
    std::size_t end = text.find_first_of("\r\n", at);
    Line line;
    if (end == std::string::npos) {
      line.text = text.substr(at);
      at = text.size();
    } else {
      line.text = text.substr(at, end - at);
      const std::size_t length = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
      if (first_break) line_break_ = text.substr(end, length);
      first_break = false;
      at = end + length;
    }
    ++number;
    const std::string t = trim(line.text);
    if (t.empty() || t[0] == ';' || t[0] == '#') {
      // a comment or a blank line
    } else if (t.front() == '[') {
      in_section = t.back() == ']' && t.size() >= 2;
      if (in_section) {
        section = trim(t.substr(1, t.size() - 2));
        line.kind = Line::Kind::section;
        line.section = section;
      } else {
        skipped_.push_back(number);
      }
    } else if (const auto eq = t.find('=');
               eq != std::string::npos && in_section && !trim(t.substr(0, eq)).empty()) {
      line.kind = Line::Kind::pair;
      line.section = section;
      line.key = trim(t.substr(0, eq));
      line.value = trim(t.substr(eq + 1));
    } else {
      skipped_.push_back(number);
    }
    lines_.push_back(std::move(line));
  }
  index();
}

void IniFile::index() {
  pairs_.clear();
  section_end_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.kind == Line::Kind::other) continue;
    // Later lines overwrite earlier ones, so a section that appears twice grows in its last block.
    section_end_[l.section] = i;
    if (l.kind == Line::Kind::pair) pairs_[pair_key(l.section, l.key)] = i;
  }
}

double IniFile::read(const std::string& section, const std::string& key, double fallback) const {
  const auto found = pairs_.find(pair_key(section, key));
  if (found == pairs_.end()) return fallback;
  double v = 0;
  return parse_number(lines_[found->second].value, v) ? v : fallback;
}

void IniFile::write(const std::string& section, const std::string& key, double value) {
  dirty_ = true;
  saves_.emplace_back(key, value);
  Line line;
  line.kind = Line::Kind::pair;
  line.section = section;
  line.key = key;
  line.value = format_number(value);
  line.text = key + "=" + line.value;
  if (const auto found = pairs_.find(pair_key(section, key)); found != pairs_.end()) {
    // Replacing a line shifts no positions, so the maps stay valid without a new index.
    lines_[found->second] = std::move(line);
    return;
  }
  if (const auto end = section_end_.find(section); end != section_end_.end()) {
    // With a header at 0, a pair at 1 and a comment at 2, the new pair goes in at 2 and the
    // comment moves to 3.
    lines_.insert(lines_.begin() + std::ptrdiff_t(end->second + 1), std::move(line));
  } else {
    Line header;
    header.kind = Line::Kind::section;
    header.section = section;
    header.text = "[" + section + "]";
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(line));
  }
  index();
}

int IniFile::fit_within(std::size_t largest) {
  std::size_t size = text().size();
  if (size <= largest) return 0;
  std::vector<bool> out(lines_.size(), false);
  int dropped = 0;
  for (std::size_t i = lines_.size(); i-- > 0 && size > largest;) {
    // A broken section header ends the section before it: it stays, or the pairs after it
    // would join that section.
    if (lines_[i].kind != Line::Kind::other || trim(lines_[i].text).rfind('[', 0) == 0) continue;
    out[i] = true;
    size -= lines_[i].text.size() + line_break_.size();
    ++dropped;
  }
  if (size > largest) return -1;
  std::vector<Line> kept;
  kept.reserve(lines_.size() - std::size_t(dropped));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!out[i]) kept.push_back(std::move(lines_[i]));
  }
  lines_ = std::move(kept);
  index();
  return dropped;
}

std::string IniFile::text() const {
  std::string out = bom_ ? bom : "";
  for (const auto& l : lines_) {
    out += l.text;
    out += line_break_;
  }
  return out;
}

void IniFile::emit_saves(bool failed) {
  if (!trace_) return;
  for (const auto& [key, value] : saves_) {
    if (failed) {
      trace_->emit("save", {{"key", key}, {"value", value}, {"failed", true}});
    } else {
      trace_->emit("save", {{"key", key}, {"value", value}});
    }
  }
  saves_.clear();
}

// Only a file that was written to is stored again: a read-only access never rewrites it.
bool IniFile::close() {
  if (closed_) return true;
  closed_ = true;
  // Storing comes before the trace, which reports its outcome, and before end, so the file is
  // still held while it is written.
  const bool stored = !dirty_ || storage_->store(name_, text());
  emit_saves(!stored);
  storage_->end(name_);
  return stored;
}

std::string apply_writes(const std::string* stored, const std::vector<IniWrite>& writes,
                         std::vector<double>* kept) {
  IniFile file(stored ? *stored : std::string());
  if (kept) kept->clear();
  for (const auto& w : writes) {
    double value = w.value;
    if (w.merge == IniWrite::Merge::keep_higher) {
      const double held = file.read(w.section, w.key, value);
      if (held > value) value = held;
    } else if (w.merge == IniWrite::Merge::count) {
      value = std::max(value, std::max(0.0, std::floor(file.read(w.section, w.key, 0))) + 1);
    }
    file.write(w.section, w.key, value);
    if (kept) kept->push_back(value);
  }
  return file.text();
}

int fit_ini_text(std::string& text, std::size_t largest) {
  IniFile file(text);
  const int dropped = file.fit_within(largest);
  if (dropped >= 0) text = file.text();
  return dropped;
}

}  // namespace rt
