/*
 * Keeps the shared loaded flag: cleared on creation, then set by an "interstitial_load"
 * notification such as LocalAdService posts.
 */
#include "menus/social_event.hpp"

namespace brelvonda {

void social_event::create() {
  g().loaded = false;
}

void social_event::async_event(const rt::Notification& note) {
  if (note.get("type") == "interstitial_load") g().loaded = true;
}

}  // namespace brelvonda
