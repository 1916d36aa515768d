/*
 * Keeps fonts in a vector whose positions are their ids; adding a known name replaces that font in
 * place, so ids handed out earlier stay valid.
 */
#include "platform/font.hpp"

namespace rt {

FontId FontBank::add(Font font) {
  const auto found = by_name_.find(font.name);
  if (found != by_name_.end()) {
    fonts_[std::size_t(found->second)] = std::move(font);
    return found->second;
  }
  const FontId id = FontId(fonts_.size());
  // Must precede the move, which may empty font.name.
  by_name_.emplace(font.name, id);
  fonts_.push_back(std::move(font));
  return id;
}

FontId FontBank::find(const std::string& name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? -1 : found->second;
}

}  // namespace rt
