#include "platform/ini.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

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
  if (std::isfinite(v) && std::fabs(v) < 9e15 && v == std::floor(v)) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", v);
  }
  return buf;
}

bool parse_number(const std::string& text, double& out) {
  const std::string t = trim(text);
  if (t.empty()) return false;
  // Values may be quoted, as some ini writers do.
  std::string body = t;
  if (body.size() >= 2 && body.front() == '"' && body.back() == '"') {
    body = trim(body.substr(1, body.size() - 2));
  }
  if (body.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(body.c_str(), &end);
  if (end == body.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

IniFile::IniFile(Storage& storage, std::string name, Trace* trace)
    : storage_(storage), name_(std::move(name)), trace_(trace) {
  if (auto text = storage_.read(name_)) parse(*text);
}

IniFile::~IniFile() = default;

// A line that is neither a section, a key = value pair, a comment nor blank is skipped; so is a
// pair outside any section. Nothing in a file can stop the game from starting.
void IniFile::parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::string section;
  bool in_section = false;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[') {
      if (t.back() != ']' || t.size() < 3) {
        skipped_.push_back(number);
        in_section = false;
        continue;
      }
      section = trim(t.substr(1, t.size() - 2));
      in_section = true;
      bool known = false;
      for (const auto& s : section_order_)
        known = known || s == section;
      if (!known) section_order_.push_back(section);
      continue;
    }
    const auto eq = t.find('=');
    if (eq == std::string::npos || !in_section) {
      skipped_.push_back(number);
      continue;
    }
    const std::string key = trim(t.substr(0, eq));
    const std::string value = trim(t.substr(eq + 1));
    if (key.empty()) {
      skipped_.push_back(number);
      continue;
    }
    bool replaced = false;
    for (auto& e : entries_) {
      if (e.section == section && e.key == key) {
        e.value = value;
        replaced = true;
      }
    }
    if (!replaced) entries_.push_back({section, key, value});
  }
}

double IniFile::read(const std::string& section, const std::string& key, double fallback) const {
  for (const auto& e : entries_) {
    if (e.section == section && e.key == key) {
      double v = 0;
      return parse_number(e.value, v) ? v : fallback;
    }
  }
  return fallback;
}

void IniFile::write(const std::string& section, const std::string& key, double value) {
  dirty_ = true;
  if (trace_) trace_->emit("save", {{"key", key}, {"value", value}});
  const std::string text = format_number(value);
  bool known = false;
  for (const auto& s : section_order_)
    known = known || s == section;
  if (!known) section_order_.push_back(section);
  for (auto& e : entries_) {
    if (e.section == section && e.key == key) {
      e.value = text;
      return;
    }
  }
  entries_.push_back({section, key, text});
}

std::string IniFile::text() const {
  std::string out;
  for (const auto& s : section_order_) {
    out += "[" + s + "]\n";
    for (const auto& e : entries_) {
      if (e.section == s) out += e.key + "=" + e.value + "\n";
    }
  }
  return out;
}

// Only a file that was written to is stored again: a read-only access never rewrites it.
bool IniFile::close() {
  if (closed_) return true;
  closed_ = true;
  if (!dirty_) return true;
  return storage_.write(name_, text());
}

}  // namespace rt
