/*
 * Registers fonts under a name and a number, either finished or with a function that builds them
 * later. Both ways of adding end in put, which picks the number, while make runs the stored
 * function once and then raises the made flag.
 */
#include "platform/font.hpp"

namespace rt {

FontId FontBank::add(Font font) {
  auto entry = std::make_shared<Entry>();
  entry->font = std::move(font);
  // There is no making function in this entry, so it must count as made from the start.
  entry->made = true;
  return put(std::move(entry));
}

FontId FontBank::add_made_on_first_use(std::string name, FontMaking make) {
  auto entry = std::make_shared<Entry>();
  entry->font.name = std::move(name);
  entry->make = std::move(make);
  return put(std::move(entry));
}

FontId FontBank::put(std::shared_ptr<Entry> entry) {
  const auto found = by_name_.find(entry->font.name);
  if (found != by_name_.end()) {
    // A known name keeps its number, so ids handed out earlier now lead to the new font.
    fonts_[std::size_t(found->second)] = std::move(entry);
    return found->second;
  }
  const FontId id = FontId(fonts_.size());
  by_name_.emplace(entry->font.name, id);
  fonts_.push_back(std::move(entry));
  return id;
}

// Threads that arrive during the making wait in call_once, then return the same font.
const Font& FontBank::make(const Entry& e) {
  std::call_once(e.once, [&e] {
    // The bank's name stays the font's, whatever the making called it.
    std::string name = std::move(e.font.name);
    e.font = e.make();
    e.font.name = std::move(name);
    e.make = nullptr;
    // Stored last with release order: a thread that reads true with acquire also sees the finished
    // font and its name.
    e.made.store(true, std::memory_order_release);
  });
  return e.font;
}

FontId FontBank::find(const std::string& name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? -1 : found->second;
}

}  // namespace rt
