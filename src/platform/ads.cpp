/*
 * Imitates an advert network with a countdown and traces the calls made to it. load starts the
 * countdown, advance runs it down and posts the notification, and show uses the advert up, so
 * another load is needed before the next one.
 */
#include "platform/ads.hpp"

#include "platform/world.hpp"

namespace rt {

void LocalAdService::init() {
  world_.trace().emit("ad", {{"action", "init"}});
}

void LocalAdService::init_interstitial(const std::string& unit_id) {
  unit_id_ = unit_id;
  world_.trace().emit("ad", {{"action", "init_interstitial"}, {"unit_id", unit_id}});
}

bool LocalAdService::is_loaded() {
  world_.trace().emit("ad", {{"action", "is_loaded"}, {"value", loaded_}});
  return loaded_;
}

void LocalAdService::load() {
  world_.trace().emit("ad", {{"action", "load"}});
  // A load is ignored while an advert is ready or on its way, so repeated calls do not restart the
  // countdown.
  if (never_loads_ || loaded_ || loading_left_ >= 0) return;
  loading_left_ = load_steps_;
}

void LocalAdService::show() {
  world_.trace().emit("ad", {{"action", "show"}, {"value", loaded_}});
  if (!loaded_) return;
  loaded_ = false;
}

void LocalAdService::advance(World& world) {
  if (loading_left_ < 0) return;
  // With load_steps at 120, the first 119 calls return here and the 120th completes the load.
  if (--loading_left_ > 0) return;
  // -1 means that no load is running. It and loaded_ are set before the post, so a listener
  // already finds the advert ready.
  loading_left_ = -1;
  loaded_ = true;
  Notification note;
  note.fields = {{"type", "interstitial_load"}, {"id", unit_id_}, {"status", "1"}};
  world.trace().emit("ad", {{"action", "notify"}, {"type", "interstitial_load"}});
  world.post(std::move(note));
}

}  // namespace rt
