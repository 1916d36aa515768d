#include "platform/world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

namespace rt {

namespace {
const std::string unknown_kind = "?";
constexpr double pi = 3.14159265358979323846;
}  // namespace

World::World(WorldConfig config)
    : config_(std::move(config)),
      sprites_(config_.sprites ? config_.sprites : std::make_shared<SpriteBank>()),
      sounds_(config_.sounds ? config_.sounds : std::make_shared<SoundBank>()),
      random_(config_.seed),
      canvas_(*sprites_, fonts_),
      mixer_(*sounds_) {
  if (config_.fonts) fonts_ = *config_.fonts;
  if (config_.storage) {
    storage_ = config_.storage;
  } else {
    own_storage_ = std::make_unique<MemoryStorage>();
    storage_ = own_storage_.get();
  }
  // The files the world saves are key/value files: they make room the way those can.
  if (!storage_->fit) storage_->fit = &fit_ini_text;
  if (config_.trace) {
    trace_ = config_.trace;
  } else {
    own_trace_ = std::make_unique<Trace>();
    trace_ = own_trace_.get();
  }
  mixer_.set_trace(trace_);
  mixer_.set_muted(config_.mute);
  ads_ = std::make_unique<LocalAdService>(*trace_, config_.ad_load_steps, config_.no_ads);
}

World::~World() = default;

// --- Registration ---------------------------------------------------------------------------

void World::register_kind(KindId id, KindInfo info) {
  // The lists of kinds by event are derived from kinds_, so a change to a kind's events or
  // collisions must mark them out of date.
  event_kinds_.valid = false;
  // Ids index both tables directly: registering id 7 in an empty world makes 8 slots. The unused
  // ones have an empty name, which kind_info takes as unknown.
  if (kinds_.size() <= std::size_t(id)) kinds_.resize(std::size_t(id) + 1);
  if (by_kind_.size() <= std::size_t(id)) by_kind_.resize(std::size_t(id) + 1);
  // The name is read as the key before info is moved away; in the other order the key would come
  // from a moved-from string.
  kinds_by_name_[info.name] = id;
  kinds_[std::size_t(id)] = std::move(info);
}

void World::register_group(KindId id, const std::string& name, std::vector<KindId> members) {
  KindInfo info;
  info.name = name;
  info.group = true;
  info.members = std::move(members);
  register_kind(id, std::move(info));
}

// The kind must be registered by now, as kinds_ is indexed without a check. Registering it again
// later replaces its whole KindInfo, the collisions added here included.
void World::add_collision(KindId kind, KindId target,
                          std::function<void(Instance&, Instance&)> handler) {
  event_kinds_.valid = false;
  kinds_[std::size_t(kind)].collisions.push_back({target, std::move(handler)});
}

void World::set_default_sprite(KindId kind, const std::string& sprite) {
  kinds_[std::size_t(kind)].default_sprite = sprites_->find(sprite);
}

KindId World::kind_named(const std::string& name) const {
  const auto found = kinds_by_name_.find(name);
  return found == kinds_by_name_.end() ? -1 : found->second;
}

const KindInfo* World::kind_info(KindId id) const {
  if (id < 0 || std::size_t(id) >= kinds_.size() || kinds_[std::size_t(id)].name.empty()) {
    return nullptr;
  }
  return &kinds_[std::size_t(id)];
}

const std::string& World::kind_name(KindId id) const {
  const KindInfo* info = kind_info(id);
  return info ? info->name : unknown_kind;
}

// The list is handed out as it was registered. A plain kind must therefore name itself in it to be
// found by first, count or all, and a group named inside a group is not opened up.
const std::vector<KindId>& World::members_of(KindId id) const {
  static const std::vector<KindId> none;
  const KindInfo* info = kind_info(id);
  return info ? info->members : none;
}

// A room of a known name replaces the old one in its place, so names stay unique here. The room
// being played is not affected, because make_room works on a copy.
void World::add_room(RoomDef room) {
  for (auto& r : rooms_) {
    if (r.name == room.name) {
      r = std::move(room);
      return;
    }
  }
  rooms_.push_back(std::move(room));
}

bool World::has_room(const std::string& name) const {
  return room_def(name) != nullptr;
}

const RoomDef* World::room_def(const std::string& name) const {
  for (const auto& r : rooms_) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

void World::set_room_layout(const std::string& name,
                            std::function<std::vector<LayoutItem>()> layout) {
  // The first room of that name takes it (a second one would get a moved-from function).
  for (auto& r : rooms_) {
    if (r.name == name) {
      r.layout = std::move(layout);
      return;
    }
  }
}

SpriteId World::sprite(const std::string& name) const {
  return sprites_->find(name);
}

void World::set_background_image(const std::string& sprite) {
  background_image_ = sprite.empty() ? -1 : sprites_->find(sprite);
}

// Built at the first use after a registration and then reused. Gaps and groups are left out, since
// instances belong to plain kinds only. A kind with either draw event counts as drawn.
const World::EventKinds& World::event_kinds() const {
  if (event_kinds_.valid) return event_kinds_;
  EventKinds e;
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    const KindInfo& info = kinds_[k];
    if (info.name.empty() || info.group) continue;
    const KindId id = KindId(k);
    if (info.events.step) e.step.push_back(id);
    if (info.events.press) e.press.push_back(id);
    if (info.events.press_anywhere) e.press_anywhere.push_back(id);
    if (info.events.held_anywhere) e.held_anywhere.push_back(id);
    if (info.events.draw || info.events.draw_end) e.drawn.push_back(id);
    if (info.events.async) e.async.push_back(id);
    if (!info.collisions.empty()) e.colliding.push_back(id);
  }
  e.valid = true;
  event_kinds_ = std::move(e);
  return event_kinds_;
}

void World::gather(const std::vector<KindId>& kinds, std::vector<Instance*>& out) const {
  out.clear();
  int contributing = 0;
  for (KindId k : kinds) {
    const auto& list = by_kind_[std::size_t(k)];
    bool any = false;
    for (Instance* i : list) {
      if (!i->alive()) continue;
      out.push_back(i);
      any = true;
    }
    contributing += any ? 1 : 0;
  }
  // Each kind's list is in id order already, so only a mix of kinds needs sorting: 3, 8 from one
  // kind and 5 from another must become 3, 5, 8.
  if (contributing > 1) {
    std::sort(out.begin(), out.end(),
              [](const Instance* a, const Instance* b) { return a->id() < b->id(); });
  }
}

void World::list_alarms(Instance& i) {
  // The flag tells that the instance is in alarmed_; alarm_phase clears it when it takes a living
  // instance out, so that it can be listed again.
  i.in_alarm_list_ = true;
  alarmed_.push_back(&i);
}

void World::list_tweens(Instance& i) {
  i.in_tween_list_ = true;
  tweening_.push_back(&i);
}

// --- Instances ------------------------------------------------------------------------------

Instance& World::create(KindId kind, double x, double y) {
  const KindInfo* info = kind_info(kind);
  assert(info && !info->group && "create: unknown kind");
  std::unique_ptr<Instance> made = info->make();
  Instance& inst = *made;
  inst.world_ = this;
  inst.id_ = next_id_++;
  inst.kind_ = kind;
  inst.x = x;
  inst.y = y;
  inst.sprite_index = info->default_sprite;
  if (cells_.holds(kind)) cells_.watch(inst);
  instances_.push_back(std::move(made));
  by_kind_[std::size_t(kind)].push_back(&inst);
  moving_.list.push_back(&inst);
  inst.in_moving_list_ = true;
  animated_.push_back(&inst);
  inst.in_animated_list_ = true;
  draw_order_dirty_ = true;
  // The instance counts among its kind from its Create on.
  if (info->events.create) inst.create();
  return inst;
}

void World::on_destroy(Instance&) {
  any_dead_ = true;
  ++destroyed_;
  draw_order_dirty_ = true;
}

Instance* World::find(InstanceId id) const {
  // Ids are given out in rising order and instances_ keeps it, so a binary search works. A dead
  // instance that is still waiting for compact counts as not found.
  const auto it = std::lower_bound(
      instances_.begin(), instances_.end(), id,
      [](const std::unique_ptr<Instance>& i, InstanceId v) { return i->id() < v; });
  if (it == instances_.end() || (*it)->id() != id || !(*it)->alive()) return nullptr;
  return it->get();
}

Instance* World::first(KindId kind) const {
  Instance* best = nullptr;
  for (KindId k : members_of(kind)) {
    for (Instance* i : by_kind_[std::size_t(k)]) {
      if (!i->alive()) continue;
      if (!best || i->id() < best->id()) best = i;
      // The rest of this list has higher ids, so the first living instance is all that has to be
      // compared.
      break;
    }
  }
  return best;
}

int World::count(KindId kind) const {
  int n = 0;
  for (KindId k : members_of(kind)) {
    for (const Instance* i : by_kind_[std::size_t(k)])
      n += i->alive() ? 1 : 0;
  }
  return n;
}

std::vector<Instance*> World::all(KindId kind) const {
  std::vector<Instance*> out;
  const auto& members = members_of(kind);
  for (KindId k : members) {
    for (Instance* i : by_kind_[std::size_t(k)]) {
      if (i->alive()) out.push_back(i);
    }
  }
  if (members.size() > 1) {
    std::sort(out.begin(), out.end(),
              [](const Instance* a, const Instance* b) { return a->id() < b->id(); });
  }
  return out;
}

Instance* World::nth(KindId kind, int n) const {
  if (n < 0) return nullptr;
  const auto& members = members_of(kind);
  if (members.size() == 1) {
    for (Instance* i : by_kind_[std::size_t(members[0])]) {
      // n goes down only for living instances. With one dead and two living ones and n = 1, the
      // dead one is passed over, the first living one brings n to 0 and the second is returned.
      if (i->alive() && n-- == 0) return i;
    }
    return nullptr;
  }
  const auto list = all(kind);
  return std::size_t(n) < list.size() ? list[std::size_t(n)] : nullptr;
}

namespace {
bool is_member(const std::vector<KindId>& members, KindId k) {
  return std::find(members.begin(), members.end(), k) != members.end();
}
}  // namespace

void World::cells_for(KindId kind) const {
  // The grid holds only the kinds that a query has asked for. This must run before at, large or
  // near is read, so that newly asked kinds are in the grid and it is current.
  for (KindId k : members_of(kind)) {
    if (!cells_.holds(k)) cells_.hold(k);
  }
  if (!cells_.current()) cells_.refresh(by_kind_);
}

Instance* World::at_point(KindId kind, double x, double y) const {
  cells_for(kind);
  const auto& members = members_of(kind);
  Instance* best = nullptr;
  // Both lists are in creation order: the first that contains the point is the earliest.
  const auto first_in = [&](const std::vector<Instance*>& list) {
    for (Instance* i : list) {
      // Ids rise along the list, so nothing after this point can be earlier than the one already
      // found.
      if (best && i->id() > best->id()) return;
      if (i->alive() && is_member(members, i->kind()) && i->contains(x, y)) {
        best = i;
        return;
      }
    }
  };
  first_in(cells_.at(x, y));
  first_in(cells_.large());
  return best;
}

void World::overlapping(KindId kind, const Box& b, std::vector<Instance*>& out) const {
  cells_for(kind);
  const auto& members = members_of(kind);
  const auto overlaps = [&](const Instance& i) {
    Box o;
    return i.alive() && i.bounds(o) && o.left < b.right && b.left < o.right && o.top < b.bottom &&
           b.top < o.bottom;
  };
  if (cells_.near(b, out)) {
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Instance* i) {
                               return !is_member(members, i->kind()) || !overlaps(*i);
                             }),
              out.end());
    return;
  }
  out.clear();
  for (KindId k : members) {
    for (Instance* i : by_kind_[std::size_t(k)])
      if (overlaps(*i)) out.push_back(i);
  }
  if (members.size() > 1) {
    std::sort(out.begin(), out.end(),
              [](const Instance* a, const Instance* c) { return a->id() < c->id(); });
  }
}

World::Placements World::placements(KindId kind) const {
  cells_for(kind);
  return {cells_.version(), destroyed_};
}

std::vector<Instance*> World::instances() const {
  std::vector<Instance*> out;
  for (const auto& i : instances_) {
    if (i->alive()) out.push_back(i.get());
  }
  return out;
}

// --- Rooms ----------------------------------------------------------------------------------

void World::start(const std::string& first_room) {
  trace_->set_step(step_);
  make_room(first_room);
  change_room();
}

void World::goto_room(const std::string& name) {
  if (!has_room(name)) {
    debug("no room named " + name);
    return;
  }
  // The change is only noted, as the caller may be an event in the middle of a phase. Of several
  // requests before the change, the last one counts.
  pending_room_ = name;
}

void World::clear_room() {
  for (auto& i : instances_) {
    if (i->alive()) i->destroy();
  }
  // The instances are freed here and not at a later step's end, so a pointer to one must not be
  // used after this call.
  compact();
  particles_.clear_all();
}

void World::make_room(const std::string& name) {
  const RoomDef* def = room_def(name);
  if (!def) return;
  clear_room();
  frozen_ = false;
  room_ = *def;
  room_name_ = name;
  background_colour_ = room_.background_colour;
  set_background_image(room_.background_image);
  trace_->emit("room", {{"name", name}});
  if (user_) user_->room_starts();
  const std::vector<LayoutItem> layout = room_.layout ? room_.layout() : std::vector<LayoutItem>{};
  for (const auto& item : layout) {
    Instance& inst = create(item.kind, item.x, item.y);
    if (item.settings && inst.alive()) item.settings(inst);
  }
}

// A room change asked for while a room is made happens as soon as it is made.
void World::change_room() {
  // Rooms that keep sending on to one another would never finish. After 100 rooms the loop stops,
  // and the request still pending waits for the next call.
  for (int guard = 0; !pending_room_.empty() && guard < 100; ++guard) {
    // The request is cleared before the room is made; clearing it afterwards would lose a change
    // asked for by the new room itself.
    const std::string next = pending_room_;
    pending_room_.clear();
    make_room(next);
  }
}

void World::end_game() {
  // The step that is running still goes through its remaining phases; the next call of step
  // returns at once.
  if (ended_) return;
  ended_ = true;
  trace_->emit("end", {});
}

// --- The step -------------------------------------------------------------------------------

void World::step(const InputFrame& frame) {
  if (ended_) return;
  InputFrame input = frame;
  // The game reads its keys first, so that the touches they make reach the layer's buttons as
  // well as the room's kinds.
  if (input_reader_) input_reader_(*this, input);
  if (layer_) layer_->input(*this, input);
  if (frozen_) {
    frozen_step();
    return;
  }
  ++step_;
  trace_->set_step(step_);
  if (std::optional<Notification> note = ads_->advance()) post(std::move(*note));
  begin_step_phase();
  alarm_phase();
  input_phase(input);
  step_phase();
  motion_phase();
  collision_phase();
  if (layer_) layer_->step(*this);
  draw_phase();
  end_phase();
}

void World::freeze() {
  if (frozen_) return;
  frozen_ = true;
  // The frame target still holds what the room drew last; a frozen step shows it again.
  if (frame_target_ && drawn_) {
    snapshot_ = *frame_target_;
  } else {
    snapshot_ = Image(room_.width, room_.height, pack_rgba(0, 0, 0, 255));
  }
}

std::vector<SideControl> World::side_controls() const {
  if (!layer_ || frozen_) return {};
  return layer_->side_controls(*this);
}

bool World::pause_offered() const {
  for (const SideControl& c : side_controls()) {
    if (c.key == Key::pause) return true;
  }
  return false;
}

bool World::pause_from_frontend() {
  if (frozen_) return true;
  return layer_ && layer_->pause(*this);
}

// The room stands still; the overlay alone takes the touches, steps and draws over the room's
// last frame. What it asks for (a room change) happens at the end, as in any step.
void World::frozen_step() {
  back_pressed_ = false;
  layer_->step(*this);
  if (frame_target_) {
    if (snapshot_.width == frame_target_->width && snapshot_.height == frame_target_->height) {
      *frame_target_ = snapshot_;
    }
    canvas_.set_target(frame_target_);
    layer_->draw(*this, canvas_);
    canvas_.set_target(nullptr);
  }
  // Silence while frozen: the frontends queue nothing, the voices keep their places.
  audio_out_.clear();
  compact();
  change_room();
}

// Each instance's animations only touch that instance, so the order of instances here does
// not matter.
void World::begin_step_phase() {
  // The count is fixed first: an instance listed while the loop runs has its first advance in the
  // next step, and indexing stays valid if the vector grows.
  const std::size_t count = tweening_.size();
  for (std::size_t n = 0; n < count; ++n) {
    Instance& i = *tweening_[n];
    if (i.alive()) i.advance_tweens();
  }
  tweening_.erase(std::remove_if(tweening_.begin(), tweening_.end(),
                                 [](Instance* i) {
                                   if (i->alive() && i->has_tweens()) return false;
                                   i->in_tween_list_ = false;
                                   return true;
                                 }),
                  tweening_.end());
}

void World::alarm_phase() {
  const auto by_id = [](const Instance* a, const Instance* b) { return a->id() < b->id(); };
  // New entries are appended as alarms are set, in no set order. Sorting by id makes the handlers
  // run in creation order whatever the order of setting.
  if (!std::is_sorted(alarmed_.begin(), alarmed_.end(), by_id)) {
    std::sort(alarmed_.begin(), alarmed_.end(), by_id);
  }
  // Alarms set during this phase are due in a later step at the earliest.
  const std::size_t count = alarmed_.size();
  for (std::size_t n = 0; n < count; ++n) {
    for (int a = 0; a < 4; ++a) {
      Instance& i = *alarmed_[n];
      // alarm_at_ holds the number of the step it is due in, not a countdown: a value of 120 fires
      // when step_ is 120.
      if (!i.alive() || i.alarm_at_[a] != step_) continue;
      // Cleared before the handler runs, so a handler that sets the same alarm again keeps its new
      // time.
      i.alarm_at_[a] = -1;
      switch (a) {
        case 0:
          i.alarm0();
          break;
        case 1:
          i.alarm1();
          break;
        case 2:
          i.alarm2();
          break;
        default:
          i.alarm3();
          break;
      }
    }
  }
  alarmed_.erase(std::remove_if(alarmed_.begin(), alarmed_.end(),
                                [](Instance* i) {
                                  if (i->alive() && i->has_alarms()) return false;
                                  i->in_alarm_list_ = false;
                                  return true;
                                }),
                 alarmed_.end());
}

void World::input_phase(const InputFrame& given) {
  input_ = given;
  const InputFrame& input = input_;
  back_pressed_ = input.back;
  const EventKinds& ev = event_kinds();
  if (!notifications_.empty()) {
    const std::vector<Notification> pending = std::move(notifications_);
    notifications_.clear();
    for (const auto& note : pending) {
      gather(ev.async, scratch_);
      for (Instance* i : std::vector<Instance*>(scratch_)) {
        if (i->alive()) i->async_event(note);
      }
    }
  }
  // Instances made by a touch's handlers do not receive that touch.
  for (const Touch& t : input.pressed) {
    touch_ = &t;
    gather(ev.press, scratch_);
    for (Instance* i : std::vector<Instance*>(scratch_)) {
      if (i->alive() && i->contains(t.x, t.y)) i->press();
    }
    gather(ev.press_anywhere, scratch_);
    for (Instance* i : std::vector<Instance*>(scratch_)) {
      if (i->alive()) i->press_anywhere();
    }
  }
  touch_ = nullptr;
  if (!input.held.empty()) {
    gather(ev.held_anywhere, scratch_);
    for (Instance* i : std::vector<Instance*>(scratch_)) {
      if (i->alive()) i->held_anywhere();
    }
  }
}

// Instances made during this phase run their step from the next step on.
void World::step_phase() {
  gather(event_kinds().step, scratch_);
  const std::vector<Instance*> stepping = scratch_;
  for (Instance* i : stepping) {
    if (i->alive()) i->step();
  }
}

namespace {
bool negative_zero(double v) {
  return v == 0 && std::signbit(v);
}

// Motion leaves such an instance as it is: adding a speed of 0 changes no position but a -0.
bool resting(const Instance& i) {
  return i.hspeed == 0 && i.vspeed == 0 && i.gravity == 0 && !negative_zero(i.x) &&
         !negative_zero(i.y);
}
}  // namespace

// The counter tells that a relevant field was written, not on which instance, so all living
// instances go back in and the phase sorts out the idle ones again. The phase itself sets seen,
// after its own writes.
void World::refresh(PhaseList& phase, std::uint64_t writes) {
  if (phase.known && phase.seen == writes) return;
  phase.list.clear();
  for (auto& p : instances_) {
    if (p->alive()) phase.list.push_back(p.get());
  }
  phase.known = true;
}

void Going::may_move() {
  Instance& i = static_cast<Instance&>(*this);
  if (i.world_) i.world_->may_move(i);
}

void Going::may_animate() {
  Instance& i = static_cast<Instance&>(*this);
  if (i.world_) i.world_->may_animate(i);
}

void World::motion_phase() {
  if (!moving_.known || moving_.seen != motion_writes) {
    refresh(moving_, motion_writes);
    for (Instance* i : moving_.list)
      i->in_moving_list_ = true;
  }
  // A position that a step leaves as it was, bit for bit, is not written (see tracked.hpp):
  // equal with the same sign is the same number, and a -0 that adding 0 makes +0 is written.
  const auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
  // The positions are written plainly and told once per instance and once for the phase, as
  // their fields would (see placement.hpp).
  std::uint64_t zeros = 0;
  bool moved = false;
  const auto move = [&](auto& v, double to) {
    if (same(to, v)) return;
    v.set_untold(to);
    moved = true;
    zeros += to == 0 ? 1 : 0;
  };
  std::size_t kept = 0;
  std::vector<Instance*>& moving = moving_.list;
  for (Instance* p : moving) {
    Instance& i = *p;
    if (!i.alive()) continue;
    moved = false;
    move(i.x, i.x + i.hspeed);
    move(i.y, i.y + i.vspeed);
    if (moved) i.written();
    if (i.gravity != 0) {
      const double r = i.gravity_direction * pi / 180;
      i.hspeed += i.gravity * std::cos(r);
      i.vspeed -= i.gravity * std::sin(r);
    }
    if (!resting(i)) {
      moving[kept++] = p;
    } else {
      i.in_moving_list_ = false;
    }
  }
  moving.resize(kept);
  motion_writes += zeros;
  // This phase's own writes are to the instances it keeps.
  moving_.seen = motion_writes;
}

void World::collision_phase() {
  // Ids from this one on belong to instances made by the handlers of this phase. collision_hits
  // leaves them out, so they are hit in the next step at the earliest.
  collision_phase_first_new_ = next_id_;
  gather(event_kinds().colliding, scratch_);
  const std::vector<Instance*> colliders = scratch_;
  std::vector<Instance*> hits;
  for (Instance* collider : colliders) {
    Instance& self = *collider;
    if (!self.alive()) continue;
    const KindInfo& info = kinds_[std::size_t(self.kind())];
    for (const auto& c : info.collisions) {
      if (!self.alive()) break;
      collision_hits(self, c.target, hits);
      for (Instance* other : hits) {
        if (!self.alive()) break;
        // An earlier handler may have moved or removed either side.
        if (other->alive() && self.overlaps(*other)) c.handler(self, *other);
      }
    }
  }
}

void World::collision_hits(const Instance& self, KindId target, std::vector<Instance*>& hits) {
  hits.clear();
  const auto& members = members_of(target);
  const auto hit = [&](Instance* other) {
    return other->id() < collision_phase_first_new_ && other != &self && other->alive() &&
           self.overlaps(*other);
  };
  Box box;
  if (!self.bounds(box)) return;  // nothing overlaps an instance without a box
  cells_for(target);
  // A collider with several targets asks about the same box again and again, so the neighbours are
  // kept until the box or the grid's version changes. cells_for has to come first, because it may
  // update the grid.
  if (!near_known_ || !(box == near_box_) || near_version_ != cells_.version()) {
    near_listed_ = cells_.near(box, near_);
    near_box_ = box;
    near_version_ = cells_.version();
    near_known_ = true;
  }
  if (!near_listed_) {
    for (KindId k : members) {
      for (Instance* other : by_kind_[std::size_t(k)]) {
        // The list is in id order, so all that follow were made during this phase too.
        if (other->id() >= collision_phase_first_new_) break;
        if (hit(other)) hits.push_back(other);
      }
    }
    if (members.size() > 1) {
      std::sort(hits.begin(), hits.end(),
                [](const Instance* a, const Instance* b) { return a->id() < b->id(); });
    }
    return;
  }
  // The neighbours were gathered by place alone and may be of any kind the grid holds, hence the
  // test for membership.
  for (Instance* other : near_) {
    if (is_member(members, other->kind()) && hit(other)) hits.push_back(other);
  }
}

void World::draw_phase() {
  canvas_.set_target(frame_target_);
  // Higher depth first; ties in creation order. Depths change rarely, so the order is only
  // sorted again when it is no longer in order.
  const auto by_depth = [](const Instance* a, const Instance* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->id() < b->id();
  };
  bool in_order = depth_seen_ == depth_writes;
  if (draw_order_dirty_) {
    in_order = false;
    // The instances made since the orders were last brought up to date go in by merging (the
    // destroyed stay until the end of the step frees them, and are not drawn).
    const auto made = std::lower_bound(
        instances_.begin(), instances_.end(), drawn_from_,
        [](const std::unique_ptr<Instance>& i, InstanceId v) { return i->id() < v; });
    // Each order takes the instances whose kind has the events it runs.
    struct Order {
      std::vector<Instance*>* list;
      bool (*takes)(const KindEvents&);
    };
    const Order orders[] = {
        {&draw_order_, [](const KindEvents&) { return true; }},
        {&event_order_, [](const KindEvents& e) { return e.draw || e.draw_end; }},
        {&end_order_, [](const KindEvents& e) { return e.draw_end; }},
    };
    for (const Order& o : orders) {
      std::vector<Instance*>* list = o.list;
      const auto old_end = std::ptrdiff_t(list->size());
      for (auto p = made; p != instances_.end(); ++p) {
        if ((*p)->alive() && o.takes(kinds_[std::size_t((*p)->kind())].events)) {
          list->push_back(p->get());
        }
      }
      std::sort(list->begin() + old_end, list->end(), by_depth);
      std::inplace_merge(list->begin(), list->begin() + old_end, list->end(), by_depth);
    }
    drawn_from_ = next_id_;
    draw_order_dirty_ = false;
  }
  // The orders are looked at again after a merge or a depth written anywhere since, all of
  // them, whichever this step uses; a depth a draw event writes is seen next step.
  if (!in_order) {
    for (auto* list : {&draw_order_, &event_order_, &end_order_}) {
      if (!std::is_sorted(list->begin(), list->end(), by_depth)) {
        std::sort(list->begin(), list->end(), by_depth);
      }
    }
    depth_seen_ = depth_writes;
  }
  // With nothing to draw into, only the kinds with draw events need to run them. The draw end
  // events run over the instances that have one, in the same order.
  std::vector<Instance*>& order = canvas_.active() ? draw_order_ : event_order_;
  if (canvas_.active()) {
    // An opaque backdrop of the frame's size covers every pixel the clear would set.
    if (background_image_ < 0 || !canvas_.background_hides_target(background_image_)) {
      canvas_.clear(background_colour_);
    }
    if (background_image_ >= 0) canvas_.background(background_image_);
  }
  draw_instances(order, false);
  draw_instances(end_order_, true);
  if (overlay_ && canvas_.active()) overlay_(*this);
  if (layer_ && canvas_.active()) layer_->draw(*this, canvas_);
  drawn_ = canvas_.active();
  canvas_.set_target(nullptr);
}

void World::draw_instances(const std::vector<Instance*>& order, bool end) {
  // Particle systems are drawn among the instances at their own depth.
  std::vector<int> systems;
  if (!end && canvas_.active()) {
    for (int s = 0; s < particles_.system_count(); ++s)
      systems.push_back(s);
    std::sort(systems.begin(), systems.end(), [this](int a, int b) {
      return particles_.system(a).depth > particles_.system(b).depth;
    });
  }
  std::size_t next_system = 0;
  const auto draw_systems_above = [&](double depth) {
    // At equal depth the system is drawn first and lies beneath the instance. Between instances at
    // depths 10 and 0, a system at 5 is drawn after the first and before the second.
    while (next_system < systems.size() && particles_.system(systems[next_system]).depth >= depth) {
      if (canvas_.active()) particles_.draw(systems[next_system], canvas_);
      ++next_system;
    }
  };
  // A draw event may make or destroy instances; the order is only rebuilt for the next step.
  const std::size_t count = order.size();
  for (std::size_t n = 0; n < count; ++n) {
    Instance& i = *order[n];
    if (!end) draw_systems_above(i.depth);
    if (!i.alive() || !i.visible) continue;
    const KindEvents& ev = kinds_[std::size_t(i.kind())].events;
    if (end) {
      // event_order_ also holds kinds that have only a draw end event; with no target the test
      // below passes them over in the first pass.
      if (ev.draw_end) i.draw_end();
    } else if (ev.draw || canvas_.active()) {
      i.draw();
    }
  }
  // The very low depth lets through the systems that lie in front of the last instance.
  if (!end) draw_systems_above(-1e18);
}

void World::end_phase() {
  std::size_t kept = 0;
  // Neighbours in the list mostly show the same sprite (the rain's drops): its frame count is
  // looked up once for each run of them.
  SpriteId last_sprite = -1;
  int last_frames = -1;  // none: an instance without a sprite keeps its frame as it is
  std::vector<Instance*>& animated = animated_;
  for (Instance* p : animated) {
    Instance& i = *p;
    if (!i.alive()) continue;
    if (i.image_speed == 0) {
      i.in_animated_list_ = false;
      continue;
    }
    animated[kept++] = p;
    i.image_index += i.image_speed;
    const SpriteId s = i.sprite_index;
    if (s != last_sprite) {
      last_sprite = s;
      last_frames = sprites_->valid(s) ? sprites_->get(s).frame_count() : -1;
    }
    if (last_frames >= 0) {
      const int frames = last_frames;
      while (i.image_index >= frames)
        i.image_index -= frames;
      while (i.image_index < 0)
        i.image_index += frames;
    }
  }
  animated.resize(kept);
  particles_.advance();
  if (audio_output_) mixer_.mix_step(audio_out_);
  mixer_.advance_step();
  compact();
  change_room();
}

void World::compact() {
  if (!any_dead_) return;
  any_dead_ = false;
  for (auto& i : instances_) {
    if (!i->alive()) cells_.forget(*i);
  }
  for (auto& list : by_kind_) {
    list.erase(std::remove_if(list.begin(), list.end(), [](Instance* i) { return !i->alive(); }),
               list.end());
  }
  const auto dead = [](Instance* i) { return !i->alive(); };
  for (auto* list : {&draw_order_, &event_order_, &end_order_, &alarmed_, &tweening_, &moving_.list,
                     &animated_}) {
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  }
  instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                  [](const std::unique_ptr<Instance>& i) { return !i->alive(); }),
                   instances_.end());
}

// --- Services -------------------------------------------------------------------------------

std::unique_ptr<IniFile> World::open_ini(const std::string& name) {
  return std::make_unique<IniFile>(*storage_, name, trace_);
}

namespace {
// The trace lines of one save, in their places from the moment it is asked for, each filled with
// what its store leaves in the file: where a merge kept the stored value (higher than this
// copy's, another copy's win), the line says that value. Filled once, when the store has run;
// a save whose edit never runs says what was asked.
class SaveLines {
 public:
  SaveLines(Trace& trace, const std::vector<IniWrite>& writes) : trace_(trace) {
    for (const auto& w : writes) {
      slots_.push_back(trace.reserve("save"));
      keys_.push_back(w.key);
      asked_.push_back(w.value);
    }
  }
  ~SaveLines() { fill(asked_); }
  SaveLines(const SaveLines&) = delete;
  SaveLines& operator=(const SaveLines&) = delete;

  void fill(const std::vector<double>& values) {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (filled_ || values.size() != slots_.size()) return;
    filled_ = true;
    for (std::size_t k = 0; k < slots_.size(); ++k)
      trace_.fill(slots_[k], {{"key", keys_[k]}, {"value", values[k]}});
  }

 private:
  Trace& trace_;
  std::vector<Trace::Slot> slots_;
  std::vector<std::string> keys_;
  std::vector<double> asked_;
  std::mutex mutex_;
  bool filled_ = false;
};
}  // namespace

void World::save_ini(const std::string& name, std::vector<IniWrite> writes) {
  if (storage_->refuses(name) || !trace_->enabled()) {
    const bool refused = storage_->refuses(name);
    for (const auto& w : writes) {
      if (refused) {
        trace_->emit("save", {{"key", w.key}, {"value", w.value}, {"failed", true}});
      } else {
        trace_->emit("save", {{"key", w.key}, {"value", w.value}});
      }
    }
    storage_->submit(name, [writes = std::move(writes)](const std::string* stored) {
      return apply_writes(stored, writes);
    });
    return;
  }
  auto lines = std::make_shared<SaveLines>(*trace_, writes);
  storage_->submit(name, [writes = std::move(writes), lines](const std::string* stored) {
    std::vector<double> kept;
    std::string text = apply_writes(stored, writes, &kept);
    lines->fill(kept);
    return text;
  });
}

void World::debug(const std::string& text) {
  trace_->emit("debug", {{"text", text}});
}

void World::pause_all_tweens() {
  for (Instance* p : tweening_) {
    if (!p->tweens_) continue;
    for (auto& t : p->tweens_->slot) {
      // Only slots active now are paused; a tween started after this call runs on.
      if (t.active) t.paused = true;
    }
  }
}

void World::resume_all_tweens() {
  for (Instance* p : tweening_) {
    if (!p->tweens_) continue;
    // The flag is cleared in each slot, whatever set it.
    for (auto& t : p->tweens_->slot)
      t.paused = false;
  }
}

}  // namespace rt
