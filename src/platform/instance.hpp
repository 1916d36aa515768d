// An instance of an object kind. A kind is a class derived from Instance, named by its kind
// name, whose events are the virtual methods below; the world calls them in its fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/easing.hpp"
#include "platform/placement.hpp"
#include "platform/sprite.hpp"
#include "platform/tracked.hpp"
#include "platform/types.hpp"

namespace rt {

class World;
class Fields;
struct Notification;

// Process-wide ids of kinds and groups: one per C++ type, fixed on first use.
KindId next_kind_id();
template <class T>
KindId kind_id() {
  static const KindId id = next_kind_id();
  return id;
}

enum class TweenKind { move = 0, fade = 1, scale = 2, rotate = 3 };

struct Tween {
  bool active = false;
  bool paused = false;
  Ease curve = Ease::linear;
  double elapsed = 0;
  double duration = 0;
  double from[2] = {0, 0};
  double to[2] = {0, 0};
};

struct DelayedTween {
  TweenKind kind = TweenKind::move;
  int delay = 0;
  Tween tween;
};

class Instance : public Placement, public Going {
 public:
  Instance() = default;
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // Events. Create runs inside the action that makes the instance.
  virtual void create() {}
  virtual void alarm0() {}
  virtual void alarm1() {}
  virtual void alarm2() {}
  virtual void alarm3() {}
  virtual void step() {}
  virtual void press() {}           // a touch starts inside the collision box
  virtual void press_anywhere() {}  // a touch starts anywhere
  virtual void held_anywhere() {}   // a touch is held anywhere
  virtual void draw();              // by default the sprite, when visible
  virtual void draw_end() {}
  virtual void async_event(const Notification&) {}
  // The kind's own fields, for the dump.
  virtual void fields(Fields&) const {}

  // Fields every instance has, besides its placement (x, y, sprite_index, mask_index). What
  // decides whether the instance moves and whether its frame advances is tracked (see
  // tracked.hpp). What the phases of every step read comes first, together with the world's
  // own record of the instance below; the draw loop's fields (alive, visible, kind, depth)
  // and the world come before those of the cell index, all within the first two cache lines
  // of the instance.
  // (hspeed, vspeed, gravity and image_speed come first, in Going.)
  double image_index = 0;

 private:
  bool alive_ = true;
  // Whether the world's cell index holds this instance, and the box-deciding fields it saw.
  bool index_known_ = false;

 public:
  bool visible = true;

 private:
  // Whether the world lists it among those that may move, and those whose frame may advance.
  bool in_moving_list_ = false, in_animated_list_ = false;
  KindId kind_ = -1;
  InstanceId id_ = noone;

 public:
  Tracked<int, writes::Depth> depth = 0;

 private:
  World* world_ = nullptr;
  SpriteId index_sprite_ = -1, index_mask_ = -1;
  double index_x_ = 0, index_y_ = 0;

 public:
  double gravity_direction = 270;
  double image_alpha = 1;
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;

  // Alarms 0-3: set to k, the alarm fires k steps later; reading gives the steps left or -1.
  int alarm(int n) const;
  void set_alarm(int n, double steps);

  World& world() const { return *world_; }
  InstanceId id() const { return id_; }
  KindId kind() const { return kind_; }
  const std::string& kind_name() const;
  bool alive() const { return alive_; }
  void destroy();
  template <class T>
  bool is() const {
    return kind_ == kind_id<T>();
  }
  // The frame the sprite shows now (image_index wrapped and rounded down).
  int shown_frame() const;

  // Property animation: at most one of each kind; a delay of 0 starts at once.
  void tween_move(double x0, double y0, double x1, double y1, double steps, Ease curve,
                  int delay = 0);
  void tween_fade(double a0, double a1, double steps, Ease curve, int delay = 0);
  void tween_scale(double sx0, double sy0, double sx1, double sy1, double steps, Ease curve,
                   int delay = 0);
  void tween_rotate(double a0, double a1, double steps, Ease curve, int delay = 0);
  bool tweening(TweenKind kind) const { return tweens_ && tweens_->slot[int(kind)].active; }
  // The animation of a kind as it stands (inactive when none runs).
  const Tween& tween_state(TweenKind kind) const;
  // Go on with another instance's animation of that kind from where it stands, offset by
  // (dx, dy): its curve, its elapsed steps and its pause are kept, the property is not reset.
  void follow_tween(TweenKind kind, const Tween& t, double dx, double dy);
  // Let this instance's animation of a kind go on after a pause all.
  void resume_tween(TweenKind kind) {
    if (tweens_) tweens_->slot[int(kind)].paused = false;
  }
  int waiting_tweens() const { return tweens_ ? int(tweens_->delayed.size()) : 0; }

  // The collision box in field coordinates; false when the instance has none.
  bool bounds(Box& out) const;
  bool contains(double px, double py) const;
  bool overlaps(const Instance& other) const;

 private:
  friend class World;
  void start_tween(TweenKind kind, const Tween& t, int delay);
  void apply_tween(TweenKind kind, double a, double b);
  void advance_tweens();

  bool has_tweens() const;
  bool has_alarms() const;

  friend struct Going;
  friend class CellIndex;
  // Where the world's cell index holds this instance.
  bool index_listed_ = false, index_large_ = false;
  int index_cells_[4] = {0, 0, -1, -1};
  // Whether the world lists this instance among those with alarms or animations to run.
  bool in_alarm_list_ = false;
  bool in_tween_list_ = false;
  std::int64_t alarm_at_[4] = {-1, -1, -1, -1};
  // The animations, made on the first one started: most instances never animate, and the
  // phases that pass over every moving or animated instance fetch less of each without them.
  struct Tweens {
    Tween slot[4];
    std::vector<DelayedTween> delayed;
  };
  std::unique_ptr<Tweens> tweens_;
  Tweens& tweens();
};

}  // namespace rt
