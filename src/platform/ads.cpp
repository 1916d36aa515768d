/*
 * Simulates an interstitial advert by counting steps: load starts a countdown, advance runs it
 * down and posts the notification, and show uses the advert up, so another load is needed before
 * the next.
 */
#include "platform/ads.hpp"

namespace rt {

void LocalAdService::init() {
  trace_.emit("ad", {{"action", "init"}});
}

void LocalAdService::init_interstitial(const std::string& unit_id) {
  unit_id_ = unit_id;
  trace_.emit("ad", {{"action", "init_interstitial"}, {"unit_id", unit_id}});
}

bool LocalAdService::is_loaded() {
  trace_.emit("ad", {{"action", "is_loaded"}, {"value", loaded_}});
  return loaded_;
}

void LocalAdService::load() {
  trace_.emit("ad", {{"action", "load"}});
  if (never_loads_ || loaded_ || loading_left_ >= 0) return;
  loading_left_ = load_steps_;
}

void LocalAdService::show() {
  trace_.emit("ad", {{"action", "show"}, {"value", loaded_}});
  if (!loaded_) return;
  loaded_ = false;
}

std::optional<Notification> LocalAdService::advance() {
  if (loading_left_ < 0) return std::nullopt;
  // With load_steps_ at 3 the third advance completes the load; 0 and 1 both complete it on the
  // first.
  if (--loading_left_ > 0) return std::nullopt;
  loading_left_ = -1;
  loaded_ = true;
  Notification note;
  note.fields = {{"type", "interstitial_load"}, {"id", unit_id_}, {"status", "1"}};
  trace_.emit("ad", {{"action", "notify"}, {"type", "interstitial_load"}});
  return note;
}

}  // namespace rt
