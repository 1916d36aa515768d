// The world: every instance of the current room, the kinds and rooms the game registered, and
// the services events reach through their instance (random numbers, drawing, sound, particles,
// saved files, adverts, the trace). One step runs the phases in a fixed order; see step().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/ads.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/cell_index.hpp"
#include "platform/font.hpp"
#include "platform/ini.hpp"
#include "platform/input.hpp"
#include "platform/instance.hpp"
#include "platform/notification.hpp"
#include "platform/overlay.hpp"
#include "platform/particles.hpp"
#include "platform/random.hpp"
#include "platform/room.hpp"
#include "platform/sprite.hpp"
#include "platform/storage.hpp"
#include "platform/trace.hpp"

namespace rt {

struct WorldConfig {
  std::uint64_t seed = 1;
  std::shared_ptr<const SpriteBank> sprites;  // empty bank when null
  std::shared_ptr<const SoundBank> sounds;
  std::shared_ptr<const FontBank> fonts;  // fonts the game starts with (font0)
  Storage* storage = nullptr;             // memory when null
  Trace* trace = nullptr;                 // nothing traced when null
  bool no_ads = false;
  bool mute = false;
  int ad_load_steps = 120;
};

// The game's own state record lives in the world; the runtime only dumps it.
class UserState {
 public:
  virtual ~UserState() = default;
  virtual void fields(Fields& out) const = 0;
  // A room starts, before its layout's instances are made: what belonged to the last room ends.
  virtual void room_starts() {}
};

class World;

// Which events a kind has, found from the methods it overrides.
struct KindEvents {
  bool create = false, alarm[4] = {}, step = false, press = false, press_anywhere = false,
       held_anywhere = false, draw = false, draw_end = false, async = false;
};

struct KindInfo {
  std::string name;
  bool group = false;
  std::vector<KindId> members;  // a kind is its own only member
  std::function<std::unique_ptr<Instance>()> make;
  KindEvents events;
  struct Collision {
    KindId target;
    std::function<void(Instance&, Instance&)> handler;
  };
  std::vector<Collision> collisions;
  SpriteId default_sprite = -1;
};

template <class T>
KindEvents events_of() {
  using Base = void (Instance::*)();
  KindEvents e;
  e.create = !std::is_same_v<decltype(&T::create), Base>;
  e.alarm[0] = !std::is_same_v<decltype(&T::alarm0), Base>;
  e.alarm[1] = !std::is_same_v<decltype(&T::alarm1), Base>;
  e.alarm[2] = !std::is_same_v<decltype(&T::alarm2), Base>;
  e.alarm[3] = !std::is_same_v<decltype(&T::alarm3), Base>;
  e.step = !std::is_same_v<decltype(&T::step), Base>;
  e.press = !std::is_same_v<decltype(&T::press), Base>;
  e.press_anywhere = !std::is_same_v<decltype(&T::press_anywhere), Base>;
  e.held_anywhere = !std::is_same_v<decltype(&T::held_anywhere), Base>;
  e.draw = !std::is_same_v<decltype(&T::draw), Base>;
  e.draw_end = !std::is_same_v<decltype(&T::draw_end), Base>;
  e.async = !std::is_same_v<decltype(&T::async_event), void (Instance::*)(const Notification&)>;
  return e;
}

// Returned by World::add_kind, to declare what the kind collides with.
template <class T>
class KindBuilder {
 public:
  KindBuilder(World& world, KindId id) : world_(world), id_(id) {}
  // Collision with a kind: handler(T& self, Target& other).
  template <class Target>
  KindBuilder& collides(void (T::*handler)(Target&));
  // Collision with a group: handler(T& self, Instance& other).
  template <class Group>
  KindBuilder& collides_group(void (T::*handler)(Instance&));
  KindBuilder& sprite(const std::string& name);

 private:
  World& world_;
  KindId id_;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Registration ---------------------------------------------------------------------
  template <class T>
  KindBuilder<T> add_kind(const std::string& name) {
    KindInfo info;
    info.name = name;
    info.members = {kind_id<T>()};
    info.make = [] { return std::unique_ptr<Instance>(new T()); };
    info.events = events_of<T>();
    register_kind(kind_id<T>(), std::move(info));
    return KindBuilder<T>(*this, kind_id<T>());
  }
  // A group is a tag type naming a set of kinds; look-ups by it find any member.
  template <class G>
  void add_group(const std::string& name, const std::vector<KindId>& members) {
    register_group(kind_id<G>(), name, members);
  }
  void add_collision(KindId kind, KindId target, std::function<void(Instance&, Instance&)> h);
  void set_default_sprite(KindId kind, const std::string& sprite);
  KindId kind_named(const std::string& name) const;  // -1 when unknown
  const KindInfo* kind_info(KindId id) const;
  const std::string& kind_name(KindId id) const;
  void add_room(RoomDef room);
  bool has_room(const std::string& name) const;
  const RoomDef* room_def(const std::string& name) const;
  // Replace the layout of a room (the driver's --layout).
  void set_room_layout(const std::string& name, std::function<std::vector<LayoutItem>()> layout);

  // --- Instances --------------------------------------------------------------------------
  Instance& create(KindId kind, double x, double y);
  template <class T>
  T& create(double x, double y) {
    return static_cast<T&>(create(kind_id<T>(), x, y));
  }
  Instance* find(InstanceId id) const;

  // Look-ups by kind or group. Destroyed instances are gone for all of them at once.
  Instance* first(KindId kind) const;
  template <class T>
  T* first() const {
    return static_cast<T*>(first(kind_id<T>()));
  }
  int count(KindId kind) const;
  template <class T>
  int count() const {
    return count(kind_id<T>());
  }
  template <class T>
  bool exists() const {
    return first(kind_id<T>()) != nullptr;
  }
  // The n-th instance (0 first) in creation order, or nullptr.
  Instance* nth(KindId kind, int n) const;
  // Every instance, in creation order, as it stands now.
  std::vector<Instance*> all(KindId kind) const;
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (Instance* i : all(kind_id<T>()))
      out.push_back(static_cast<T*>(i));
    return out;
  }
  // The first instance (in creation order) whose collision box contains (x, y).
  Instance* at_point(KindId kind, double x, double y) const;
  template <class T>
  auto at_point(double x, double y) const {
    if constexpr (std::is_base_of_v<Instance, T>) {
      return static_cast<T*>(at_point(kind_id<T>(), x, y));
    } else {
      return at_point(kind_id<T>(), x, y);
    }
  }
  // Every live instance of the kind whose collision box overlaps b, in creation order, into
  // out: the instances in b's cells of the cell index (a scan of the kind when b spans too many
  // cells), so a look-up of a small region costs the same however many instances lie elsewhere.
  void overlapping(KindId kind, const Box& b, std::vector<Instance*>& out) const;
  // Where the kind's instances stand: the same value again means that none of them has been
  // made, destroyed, moved or given another collision sprite since, so every look-up of the
  // kind gives the same answer as then.
  struct Placements {
    std::uint64_t index = 0, destroyed = 0;
    bool operator==(const Placements&) const = default;
  };
  Placements placements(KindId kind) const;
  template <class T>
  void destroy_all() {
    for (Instance* i : all(kind_id<T>()))
      i->destroy();
  }
  // Every live instance of the room, in creation order.
  std::vector<Instance*> instances() const;

  // --- Rooms and the loop -----------------------------------------------------------------
  // Make the first room; a room change asked for while it is made happens at once.
  void start(const std::string& first_room);
  void goto_room(const std::string& name);
  const std::string& room_name() const { return room_name_; }
  const RoomDef& room() const { return room_; }
  int room_width() const { return room_.width; }
  int room_height() const { return room_.height; }
  void set_background_colour(Colour c) { background_colour_ = c; }
  Colour background_colour() const { return background_colour_; }
  void set_background_image(const std::string& sprite);

  void step(const InputFrame& input);
  std::int64_t now() const { return step_; }
  // The game's own reading of each step's input, first in the step, before the layer or any
  // input event sees it: it may turn keys into touches.
  void set_input_reader(std::function<void(World&, InputFrame&)> reader) {
    input_reader_ = std::move(reader);
  }
  // This step's input as the events see it (after the game's reader), and, while a touch's
  // press events run, that touch (nullptr otherwise).
  const InputFrame& input() const { return input_; }
  const Touch* touch() const { return touch_; }
  // Drawn over every frame after the draw end events (a cursor, a focus mark): drawing only.
  void set_overlay(std::function<void(World&)> overlay) { overlay_ = std::move(overlay); }
  bool key_pressed(int key) const { return key == vk_backspace && back_pressed_; }
  void end_game();
  bool ended() const { return ended_; }
  // The device's power saving: the game asks for the screen to stay on; frontends honour it.
  void keep_screen_on(bool on) { screen_on_ = on; }
  bool screen_kept_on() const { return screen_on_; }

  // --- Services ---------------------------------------------------------------------------
  Random& random() { return random_; }
  // Seed the generator from the frontend's seed: the clock, or the driver's --seed.
  void randomize() { random_.reseed(config_.seed); }
  Canvas& canvas() { return canvas_; }
  Particles& particles() { return particles_; }
  Mixer& audio() { return mixer_; }
  AdService& ads() { return *ads_; }
  void set_ads(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
  Trace& trace() { return *trace_; }
  Storage& storage() { return *storage_; }
  const SpriteBank& sprites() const { return *sprites_; }
  FontBank& fonts() { return fonts_; }
  const SoundBank& sounds() const { return *sounds_; }
  SpriteId sprite(const std::string& name) const;
  // Open a key/value file of the save folder; its writes go to the trace.
  std::unique_ptr<IniFile> open_ini(const std::string& name);
  // Save keys of a key/value file: the writes are made on what the file holds when the save
  // runs, which may be after this step (the game never waits for the disk). They go to the
  // trace now, marked failed when the storage already refuses the file.
  void save_ini(const std::string& name, std::vector<IniWrite> writes);
  void debug(const std::string& text);
  void post(Notification n) { notifications_.push_back(std::move(n)); }

  // Pause all / resume all property animations.
  void pause_all_tweens();
  void resume_all_tweens();

  void set_user(std::unique_ptr<UserState> user) { user_ = std::move(user); }
  UserState* user() const { return user_.get(); }

  // --- The overlay and the pause ----------------------------------------------------------
  // The game's layer over the room (see overlay.hpp): its screens and their buttons.
  void set_layer(std::unique_ptr<Overlay> layer) { layer_ = std::move(layer); }
  Overlay* layer() const { return layer_.get(); }
  // Frozen, a step runs nothing of the room: no instance event, animation, alarm, motion,
  // sound, particle or advert, and the step count stands still. Only the layer takes input,
  // steps and draws, over the last frame the room drew. A room change thaws the world.
  void freeze();
  void thaw() { frozen_ = false; }
  bool frozen() const { return frozen_; }
  // The frontend's window went away (or the player asked for a pause): true when the game froze
  // itself under its pause screen.
  bool pause_from_frontend();
  // The controls the game asks the frontend to show beside the room now (Overlay::side_controls),
  // none while the world is frozen; and whether the pause control is among them.
  std::vector<SideControl> side_controls() const;
  bool pause_offered() const;

  // Where this step's draw events rasterize; nowhere (nullptr) by default in headless runs.
  void set_frame_target(Image* target) { frame_target_ = target; }
  // Whether each step mixes its audio (frontends that play it); the samples of the last step.
  void set_audio_output(bool on) { audio_output_ = on; }
  const std::vector<std::int16_t>& audio_out() const { return audio_out_; }
  // The player's wish for fewer flashes: read by draw code only, so it changes pixels and
  // nothing else (no dump, trace or step depends on it).
  // Asked for by the system (a flag, the environment, the browser's reduced motion), or chosen
  // by the player in the game's settings: either is enough.
  void set_reduced_flashes(bool on) { reduced_flashes_ = on; }
  void set_reduced_flashes_chosen(bool on) { reduced_flashes_chosen_ = on; }
  bool reduced_flashes() const { return reduced_flashes_ || reduced_flashes_chosen_; }
  bool reduced_flashes_asked() const { return reduced_flashes_; }

  // The JSON dump of the world: step, room, globals and instances.
  std::string dump_json() const;

 private:
  friend class Instance;
  void register_kind(KindId id, KindInfo info);
  void register_group(KindId id, const std::string& name, std::vector<KindId> members);
  const std::vector<KindId>& members_of(KindId id) const;
  void begin_step_phase();
  void alarm_phase();
  void input_phase(const InputFrame& input);
  void step_phase();
  void motion_phase();
  void collision_phase();
  void draw_phase();
  void end_phase();
  void frozen_step();
  void change_room();
  void clear_room();
  void make_room(const std::string& name);
  void compact();
  void draw_instances(const std::vector<Instance*>& order, bool end);
  void on_destroy(Instance& i);
  void list_alarms(Instance& i);
  void list_tweens(Instance& i);
  // The kinds that have each event, found again whenever a kind is registered.
  struct EventKinds {
    bool valid = false;
    std::vector<KindId> step, press, press_anywhere, held_anywhere, drawn, async, colliding;
  };
  const EventKinds& event_kinds() const;
  // The live instances of the kinds, in creation order, into out.
  void gather(const std::vector<KindId>& kinds, std::vector<Instance*>& out) const;
  // The cell index, holding the kind's members and up to date.
  void cells_for(KindId kind) const;
  // The live instances of the target kinds, made before the phase, that overlap self, in
  // creation order.
  void collision_hits(const Instance& self, KindId target, std::vector<Instance*>& hits);

  WorldConfig config_;
  std::shared_ptr<const SpriteBank> sprites_;
  std::shared_ptr<const SoundBank> sounds_;
  FontBank fonts_;
  std::unique_ptr<MemoryStorage> own_storage_;
  Storage* storage_ = nullptr;
  std::unique_ptr<Trace> own_trace_;
  Trace* trace_ = nullptr;
  Random random_;
  Canvas canvas_;
  Particles particles_;
  Mixer mixer_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<UserState> user_;
  std::unique_ptr<Overlay> layer_;
  bool frozen_ = false;
  bool drawn_ = false;  // the frame target holds a frame the room drew
  Image snapshot_;      // what the room last drew before it froze

  std::vector<KindInfo> kinds_;  // indexed by KindId; unregistered ids have empty names
  std::unordered_map<std::string, KindId> kinds_by_name_;
  std::vector<RoomDef> rooms_;

  std::vector<std::unique_ptr<Instance>> instances_;  // creation order
  std::vector<std::vector<Instance*>> by_kind_;       // creation order, per kind
  std::vector<Instance*> draw_order_;                 // every instance, by depth
  std::vector<Instance*> event_order_;  // those whose kind has a draw or draw end event
  std::vector<Instance*> end_order_;    // those whose kind has a draw end event
  bool draw_order_dirty_ = true;
  std::uint64_t depth_seen_ = 0;  // depth writes when the orders were last put in order
  InstanceId drawn_from_ = 0;     // the first instance not yet in the draw orders
  // Instances that may have an alarm due or an animation to run: the phases that need them
  // visit these, not every instance.
  std::vector<Instance*> alarmed_;
  std::vector<Instance*> tweening_;
  // Instances that may move, in no order: a write of a speed or the gravity puts its instance
  // on the list (see placement.hpp), and the list is made again from every live instance when
  // a position of zero has been written since the phase last ran (see tracked.hpp). `seen` is
  // the count of those writes when the phase last ran.
  struct PhaseList {
    std::vector<Instance*> list;
    std::uint64_t seen = 0;
    bool known = false;
  };
  void refresh(PhaseList& phase, std::uint64_t writes);
  // A speed or the gravity of the instance was written: it joins the list of those that may move.
  friend struct Going;
  void may_move(Instance& i) {
    if (i.in_moving_list_ || !i.alive()) return;
    i.in_moving_list_ = true;
    moving_.list.push_back(&i);
  }
  // Its animation speed was written: it joins those whose frame may advance.
  void may_animate(Instance& i) {
    if (i.in_animated_list_ || !i.alive()) return;
    i.in_animated_list_ = true;
    animated_.push_back(&i);
  }
  PhaseList moving_;
  std::vector<Instance*> animated_;  // whose frame may advance, in no order
  mutable EventKinds event_kinds_;
  std::vector<Instance*> scratch_;
  mutable CellIndex cells_;
  // What the cells hold near a collider's box, kept for the next target while neither the
  // box nor the index changes; near_listed_ is false when the box spans too many cells.
  std::vector<Instance*> near_;
  Box near_box_;
  std::uint64_t near_version_ = 0;
  bool near_known_ = false, near_listed_ = false;
  bool any_dead_ = false;
  std::uint64_t destroyed_ = 0;  // instances destroyed, ever
  InstanceId next_id_ = 100001;
  InstanceId collision_phase_first_new_ = 0;  // instances from this id on skip collisions

  std::int64_t step_ = 0;
  RoomDef room_;
  std::string room_name_;
  std::string pending_room_;
  Colour background_colour_ = c_black;
  SpriteId background_image_ = -1;
  bool back_pressed_ = false;
  bool ended_ = false;
  bool screen_on_ = false;
  std::vector<Notification> notifications_;
  Image* frame_target_ = nullptr;
  bool audio_output_ = false;
  bool reduced_flashes_ = false;
  bool reduced_flashes_chosen_ = false;
  std::vector<std::int16_t> audio_out_;
  std::function<void(World&, InputFrame&)> input_reader_;
  std::function<void(World&)> overlay_;
  InputFrame input_;
  const Touch* touch_ = nullptr;
};

template <class T>
template <class Target>
KindBuilder<T>& KindBuilder<T>::collides(void (T::*handler)(Target&)) {
  world_.add_collision(id_, kind_id<Target>(), [handler](Instance& self, Instance& other) {
    (static_cast<T&>(self).*handler)(static_cast<Target&>(other));
  });
  return *this;
}

template <class T>
template <class Group>
KindBuilder<T>& KindBuilder<T>::collides_group(void (T::*handler)(Instance&)) {
  world_.add_collision(id_, kind_id<Group>(), [handler](Instance& self, Instance& other) {
    (static_cast<T&>(self).*handler)(other);
  });
  return *this;
}

template <class T>
KindBuilder<T>& KindBuilder<T>::sprite(const std::string& name) {
  world_.set_default_sprite(id_, name);
  return *this;
}

}  // namespace rt
