/*
 * Carries the state of one instance that changes with the world's time: alarms, property
 * animations, the shown frame and the collision box. Setting an alarm or starting an animation
 * puts the instance on the world's list for it, and has_alarms and has_tweens tell whether
 * anything is still pending. New animations pass through start_tween, while follow_tween copies a
 * state already under way; advance_tweens then moves them on and apply_tween writes the values
 * into the fields. Most of this goes through world_, which must be set before use.
 */
#include "platform/instance.hpp"

#include <atomic>
#include <cmath>

#include "platform/world.hpp"

namespace rt {

KindId next_kind_id() {
  // Atomic, so kinds first used on different threads still get different ids. The numbers follow
  // the order of first use, so they are not fit for saving.
  static std::atomic<KindId> next{0};
  return next++;
}

const std::string& Instance::kind_name() const {
  return world_->kind_name(kind_);
}

int Instance::alarm(int n) const {
  // Alarms hold the step they fire in, so nothing counts down. Set to 5 at step 100, one holds
  // 105: it reads 2 at step 103, 0 at 105 and -1 after that. n must be 0 to 3.
  const std::int64_t at = alarm_at_[n];
  return at < world_->now() ? -1 : static_cast<int>(at - world_->now());
}

// A fractional count is rounded up: the alarm never fires before the time it was given.
// A count that rounds to 0 or below switches the alarm off.
void Instance::set_alarm(int n, double steps) {
  // Taking epsilon off first keeps a count a hair above 3 from becoming 4, while 2.5 still becomes
  // 3.
  const double k = std::ceil(steps - epsilon);
  alarm_at_[n] = k >= 1 ? world_->now() + static_cast<std::int64_t>(k) : -1;
  if (k >= 1 && !in_alarm_list_ && alive_) world_->list_alarms(*this);
}

bool Instance::has_alarms() const {
  const std::int64_t now = world_->now();
  for (const std::int64_t at : alarm_at_) {
    // An alarm due in the current step still counts as pending.
    if (at >= now) return true;
  }
  return false;
}

Instance::Tweens& Instance::tweens() {
  if (!tweens_) tweens_ = std::make_unique<Tweens>();
  return *tweens_;
}

const Tween& Instance::tween_state(TweenKind kind) const {
  // One shared inactive animation stands in, so asking never allocates the slots.
  static const Tween none;
  return tweens_ ? tweens_->slot[int(kind)] : none;
}

bool Instance::has_tweens() const {
  if (!tweens_) return false;
  // A waiting start counts although no slot is active for it yet.
  if (!tweens_->delayed.empty()) return true;
  for (const auto& t : tweens_->slot) {
    if (t.active) return true;
  }
  return false;
}

void Instance::destroy() {
  if (!alive_) return;
  // Cleared before the world is told, so a destroy called again from there returns at once.
  alive_ = false;
  if (tweens_) {
    tweens_->delayed.clear();
    for (auto& t : tweens_->slot)
      t.active = false;
  }
  world_->on_destroy(*this);
}

int Instance::shown_frame() const {
  const int n =
      world_->sprites().valid(sprite_index) ? world_->sprites().get(sprite_index).frame_count() : 1;
  // Epsilon lets an index just short of 3 through rounding show frame 3. The remainder keeps the
  // sign, so with 4 frames -1 stays -1 and is then lifted to 3.
  int f = static_cast<int>(std::floor(image_index + epsilon));
  f %= n;
  if (f < 0) f += n;
  return f;
}

void Instance::draw() {
  Canvas& c = world_->canvas();
  if (!c.active() || sprite_index < 0) return;
  c.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, c_white,
           image_alpha);
}

void Instance::apply_tween(TweenKind kind, double a, double b) {
  switch (kind) {
    case TweenKind::move:
      x = a;
      y = b;
      break;
    case TweenKind::fade:
      image_alpha = a;
      break;
    case TweenKind::scale:
      image_xscale = a;
      image_yscale = b;
      break;
    case TweenKind::rotate:
      image_angle = a;
      break;
  }
}

void Instance::start_tween(TweenKind kind, const Tween& t, int delay) {
  if (!alive_) return;
  // Listed before the delay is looked at, since a waiting start needs the step's countdown too.
  if (!in_tween_list_) world_->list_tweens(*this);
  Tweens& all = tweens();
  if (delay > 0) {
    // Until it fires, a delayed start changes neither the property nor a running animation of its
    // kind.
    all.delayed.push_back({kind, delay, t});
    return;
  }
  // This replaces a running animation of the same kind, and the property jumps to the new start
  // value.
  all.slot[int(kind)] = t;
  all.slot[int(kind)].active = true;
  apply_tween(kind, t.from[0], t.from[1]);
}

void Instance::follow_tween(TweenKind kind, const Tween& t, double dx, double dy) {
  if (!alive_ || !t.active) return;
  if (!in_tween_list_) world_->list_tweens(*this);
  Tween& mine = tweens().slot[int(kind)];
  // Both ends shift alike, so the distance stays: 10 to 50 with dx 5 runs from 15 to 55. The
  // property itself first changes at the next advance.
  mine = t;
  mine.from[0] += dx;
  mine.from[1] += dy;
  mine.to[0] += dx;
  mine.to[1] += dy;
}

namespace {
Tween make_tween(double a0, double b0, double a1, double b1, double steps, Ease curve) {
  Tween t;
  t.curve = curve;
  t.duration = steps;
  t.from[0] = a0;
  t.from[1] = b0;
  t.to[0] = a1;
  t.to[1] = b1;
  return t;
}
}  // namespace

void Instance::tween_move(double x0, double y0, double x1, double y1, double steps, Ease curve,
                          int delay) {
  start_tween(TweenKind::move, make_tween(x0, y0, x1, y1, steps, curve), delay);
}
void Instance::tween_fade(double a0, double a1, double steps, Ease curve, int delay) {
  start_tween(TweenKind::fade, make_tween(a0, 0, a1, 0, steps, curve), delay);
}
void Instance::tween_scale(double sx0, double sy0, double sx1, double sy1, double steps, Ease curve,
                           int delay) {
  start_tween(TweenKind::scale, make_tween(sx0, sy0, sx1, sy1, steps, curve), delay);
}
void Instance::tween_rotate(double a0, double a1, double steps, Ease curve, int delay) {
  start_tween(TweenKind::rotate, make_tween(a0, 0, a1, 0, steps, curve), delay);
}

// Begin step: running animations advance first, then waiting starts count down and fire, so a
// start that fires this step shows its start value and advances from the next step on.
void Instance::advance_tweens() {
  if (!tweens_) return;
  for (int k = 0; k < 4; ++k) {
    Tween& t = tweens_->slot[k];
    if (!t.active || t.paused) continue;
    t.elapsed += 1;
    // The last step writes the end value itself, not the curve's result. A duration of 3 eases on
    // steps 1 and 2 and lands on step 3; 0 lands on the first.
    if (approx_ge(t.elapsed, t.duration)) {
      t.active = false;
      apply_tween(TweenKind(k), t.to[0], t.to[1]);
    } else {
      apply_tween(TweenKind(k),
                  ease(t.curve, t.elapsed, t.from[0], t.to[0] - t.from[0], t.duration),
                  ease(t.curve, t.elapsed, t.from[1], t.to[1] - t.from[1], t.duration));
    }
  }
  std::vector<DelayedTween>& delayed = tweens_->delayed;
  if (delayed.empty()) return;
  std::vector<DelayedTween> firing;
  for (std::size_t i = 0; i < delayed.size();) {
    // After an erase the next entry sits at i, so i moves on only when nothing was removed. Queue
    // order is kept: of two starts of one kind firing together, the later one wins.
    if (--delayed[i].delay <= 0) {
      firing.push_back(delayed[i]);
      delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (const auto& d : firing)
    start_tween(d.kind, d.tween, 0);
}

bool Instance::bounds(Box& out) const {
  // A mask, when set, takes the place of the sprite for collisions.
  const SpriteId s = mask_index >= 0 ? mask_index : sprite_index;
  const SpriteBank& bank = world_->sprites();
  if (!bank.valid(s)) return false;
  // With x at 100, an origin of 16 and a box from 4 to 28, the result runs from 88 to 112.
  const Sprite& sp = bank.get(s);
  // Boxes follow the position only: a pulse or a spin never changes what a probe finds.
  out.left = x - sp.xorigin + sp.box.left;
  out.right = x - sp.xorigin + sp.box.right;
  out.top = y - sp.yorigin + sp.box.top;
  out.bottom = y - sp.yorigin + sp.box.bottom;
  // A box without area counts as none, though out has been filled by then.
  return out.right > out.left && out.bottom > out.top;
}

bool Instance::contains(double px, double py) const {
  Box b;
  if (!bounds(b)) return false;
  // The right and bottom edges are left out, so a point on the border of two adjoining boxes
  // belongs to one of them only.
  return px >= b.left && px < b.right && py >= b.top && py < b.bottom;
}

bool Instance::overlaps(const Instance& other) const {
  Box a, b;
  if (!bounds(a) || !other.bounds(b)) return false;
  // Strict comparisons: boxes that merely share an edge do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace rt
