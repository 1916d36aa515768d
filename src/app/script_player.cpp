/*
 * Turns a sorted script into one input frame per step. Each call drops the touches that have run
 * out, then takes the commands of its step from where the last call stopped, then lists what is
 * held. The index never goes back, so steps must be asked for in rising order.
 */
#include "app/script_player.hpp"

#include <algorithm>

namespace app {

ScriptPlayer::ScriptPlayer(const std::vector<ScriptCommand>& script) : first_(script.data()) {
  by_step_.reserve(script.size());
  for (const auto& c : script)
    by_step_.push_back(&c);
  // Stable, so commands of one step keep their order in the script.
  std::stable_sort(
      by_step_.begin(), by_step_.end(),
      [](const ScriptCommand* a, const ScriptCommand* b) { return a->step < b->step; });
}

rt::InputFrame ScriptPlayer::advance(long long step) {
  using Type = ScriptCommand::Type;
  rt::InputFrame f;
  files_.clear();
  // Done before new touches are added: a hold of 3 steps from step 10 has until 13, so it is held
  // in 10, 11 and 12 and gone in 13.
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                 [step](const Touching& t) { return t.until <= step; }),
                  touching_.end());
  for (; next_ < by_step_.size() && by_step_[next_]->step <= step; ++next_) {
    const ScriptCommand* c = by_step_[next_];
    if (c->step < step) continue;  // a step the caller skipped
    if (c->type == Type::back) f.back = true;
    if (c->type == Type::key) f.keys.push_back(c->key);
    if (c->type == Type::text) f.text += c->text;
    if (c->type == Type::dump || c->type == Type::screenshot) files_.push_back(c);
    if (c->type != Type::press && c->type != Type::hold) continue;
    f.pressed.push_back({c->x, c->y});
    // A press is held in its own step only and ends the next; a hold lasts N steps.
    const long long length = c->type == Type::press ? 1 : c->length;
    // The distance from the script's first command gives its place in the script, as vector
    // elements are contiguous.
    const Touching t{std::size_t(c - first_), step + length, c};
    touching_.insert(
        std::upper_bound(touching_.begin(), touching_.end(), t,
                         [](const Touching& a, const Touching& b) { return a.order < b.order; }),
        t);
  }
  // Includes the touches that began in this very step, so a new touch appears both as pressed and
  // as held.
  for (const auto& t : touching_)
    f.held.push_back({t.command->x, t.command->y});
  return f;
}

bool ScriptPlayer::wants_screenshot() const {
  return std::any_of(files_.begin(), files_.end(), [](const ScriptCommand* c) {
    return c->type == ScriptCommand::Type::screenshot;
  });
}

}  // namespace app
