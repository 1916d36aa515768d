// The runtime's rules, shown with small kinds made for the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/world.hpp"

namespace {

using rt::World;

// The log every test kind writes to: "event:step" entries.
struct Log : rt::UserState {
  // Entries stay in the order they were written, so a test can compare the whole list to check the
  // order of events.
  std::vector<std::string> entries;
  void fields(rt::Fields&) const override {}
};
// The cast is unchecked. It holds because make_world gives every world a Log as its user state; a
// world set up with another type would make it undefined behaviour.
Log& log_of(World& w) {
  return *static_cast<Log*>(w.user());
}
// The number after the colon is the step count, 0 before the first step. An alarm event in step 4
// is written as "alarm0:4".
void note(rt::Instance& i, const std::string& what) {
  log_of(i.world()).entries.push_back(what + ":" + std::to_string(i.world().now()));
}

// Has no events of its own, so it serves as the passive partner: something to hit, look up, move
// or animate without adding entries to the log.
struct target : rt::Instance {};

// A kind whose events run whatever a test puts in them.
struct probe : rt::Instance {
  // These are empty until a test sets them, and calling an empty std::function throws, hence the
  // check before each call.
  std::function<void(probe&)> on_create, on_alarm0, on_step, on_draw;
  std::function<void(probe&, rt::Instance&)> on_collision;
  void create() override { note(*this, "create"); }
  void alarm0() override {
    note(*this, "alarm0");
    if (on_alarm0) on_alarm0(*this);
  }
  void step() override {
    if (on_step) on_step(*this);
  }
  void draw() override {
    if (on_draw) on_draw(*this);
  }
  // Not an override: it runs for a probe and target pair because make_world passes it to collides.
  void hit(target& other) {
    note(*this, "hit");
    if (on_collision) on_collision(*this, other);
  }
};
struct maker : rt::Instance {
  void create() override {
    // An instance made inside a Create counts at once.
    auto& t = world().create<target>(0, 0);
    // Counts from within the same Create that made the target, so "targets=1" proves that the new
    // instance is visible before this event returns.
    note(*this, "targets=" + std::to_string(world().count<target>()) + (t.alive() ? "" : " dead"));
  }
};
// Has no content: the type itself is the key by which the tests look the group up.
struct group_tag {};

// Writes down every event it gets, with what the step has done to it so far.
struct phases : rt::Instance {
  void create() override {
    // Both speeds are set to make the phases visible: motion shows as x going up by 1 between step
    // and collision, and a frame advanced too early would show in draw.
    image_speed = 1;
    hspeed = 1;
  }
  void alarm0() override { note(*this, "alarm0 x=" + std::to_string(int(x))); }
  void press() override { note(*this, "press"); }
  void press_anywhere() override { note(*this, "press_anywhere"); }
  void held_anywhere() override { note(*this, "held_anywhere"); }
  void step() override {
    note(*this, "step x=" + std::to_string(int(x)) +
                    " back=" + std::to_string(world().key_pressed(rt::vk_backspace)));
  }
  void hit(target&) { note(*this, "collision x=" + std::to_string(int(x))); }
  void draw() override { note(*this, "draw frame=" + std::to_string(int(image_index))); }
  void draw_end() override {
    note(*this, "draw_end");
    // Asked for in the last event of the step. The draw end entry is already written by then, and
    // the test checks that the room has changed once step returns.
    world().goto_room("room_next");
  }
};

// Three handlers on one pair of kinds, the middle one through a group: each writes its name.
struct three_handlers : rt::Instance {
  void first(target& t) { note(*this, "first " + std::to_string(t.id())); }
  void second(rt::Instance& t) { note(*this, "second " + std::to_string(t.id())); }
  void third(target& t) { note(*this, "third " + std::to_string(t.id())); }
};

std::unique_ptr<World> make_world() {
  auto sprites = std::make_shared<rt::SpriteBank>();
  sprites->add(rt::centred_sprite("spr_piece", 48, 48));
  rt::WorldConfig config;
  config.sprites = sprites;
  auto w = std::make_unique<World>(config);
  w->set_user(std::make_unique<Log>());
  w->add_kind<probe>("probe").sprite("spr_piece").collides<target>(&probe::hit);
  w->add_kind<target>("target").sprite("spr_piece");
  w->add_kind<maker>("maker");
  w->add_kind<phases>("phases").sprite("spr_piece").collides<target>(&phases::hit);
  w->add_group<group_tag>("things", {rt::kind_id<probe>(), rt::kind_id<target>()});
  w->add_kind<three_handlers>("three_handlers")
      .sprite("spr_piece")
      .collides<target>(&three_handlers::first)
      .collides_group<group_tag>(&three_handlers::second)
      .collides<target>(&three_handlers::third);
  rt::RoomDef room;
  room.name = "room_test";
  w->add_room(room);
  w->start("room_test");
  return w;
}

void run(World& w, int steps) {
  for (int i = 0; i < steps; ++i)
    w.step({});
}

// Matches whole entries, not parts, so the step number has to be right as well as the event.
bool logged(World& w, const std::string& entry) {
  const auto& e = log_of(w).entries;
  return std::find(e.begin(), e.end(), entry) != e.end();
}

// Setting 3 in step 1 has to fire in step 4, whether the phase that set it comes before or after
// the alarms within the step. The check on step 3 catches a count that also takes off the step it
// was set in.
TEST(Alarms, FireKStepsAfterWhicheverPhaseSetThem) {
  struct Case {
    const char* phase;
    std::function<void(World&, probe&)> arm;  // sets alarm 0 to 3 in step 1, in that phase
  };
  // The events hold this by reference, so it has to outlive the worlds made in the loop below.
  const auto set3 = [](probe& p) { p.set_alarm(0, 3); };
  const std::vector<Case> cases = {
      {"step",
       [&](World&, probe& p) {
         p.on_step = [&](probe& q) {
           if (q.world().now() == 1) set3(q);
         };
       }},
      {"draw",
       [&](World&, probe& p) {
         p.on_draw = [&](probe& q) {
           if (q.world().now() == 1) set3(q);
         };
       }},
      {"alarm",
       [&](World&, probe& p) {
         // An alarm of 1 set before the first step fires in step 1, which gives the event a chance
         // to set its own alarm again.
         p.set_alarm(0, 1);
         p.on_alarm0 = [&](probe& q) {
           if (q.world().now() == 1) set3(q);
         };
       }},
      {"collision",
       [&](World& w, probe& p) {
         // Placed on the probe so that the boxes overlap. They go on colliding in later steps, and
         // the check for step 1 keeps the alarm from being set again each time.
         w.create<target>(p.x, p.y);
         p.on_collision = [&](probe& q, rt::Instance&) {
           if (q.world().now() == 1) set3(q);
         };
       }},
  };
  for (const auto& c : cases) {
    auto w = make_world();
    auto& p = w->create<probe>(100, 100);
    c.arm(*w, p);
    run(*w, 5);
    EXPECT_TRUE(logged(*w, "alarm0:4")) << c.phase;
    EXPECT_FALSE(logged(*w, "alarm0:3")) << c.phase;
  }
}

TEST(Alarms, RoundingAndOff) {
  struct Case {
    double set;
    int fires_at;  // 0: never
    int reads;     // what alarm(0) gives right after setting
  };
  // Fractions end up as whole steps: 2.6 gives 3 and 1.6 gives 2. 0.2 gives 1, not 0, so a small
  // positive value still fires. Zero and every negative value turn the alarm off, which reads as
  // -1.
  const std::vector<Case> cases = {{1, 1, 1},  {2.6, 3, 3}, {1.6, 2, 2}, {0.2, 1, 1},
                                   {0, 0, -1}, {-1, 0, -1}, {-5, 0, -1}};
  for (const auto& c : cases) {
    auto w = make_world();
    auto& p = w->create<probe>(0, 0);
    p.set_alarm(0, c.set);
    EXPECT_EQ(p.alarm(0), c.reads) << c.set;
    run(*w, 4);
    // Looks at each step, not just the expected one, so an alarm that fires early, late or again
    // in another step fails too.
    for (int s = 1; s <= 4; ++s) {
      EXPECT_EQ(logged(*w, "alarm0:" + std::to_string(s)), s == c.fires_at) << c.set << " " << s;
    }
    // An alarm that has fired reads the same as one that was never on.
    EXPECT_EQ(p.alarm(0), -1);
  }
}

TEST(Instances, MadeInCreateCountsAtOnceAndDestroyedIsGoneAtOnce) {
  auto w = make_world();
  w->create<maker>(0, 0);
  EXPECT_TRUE(logged(*w, "targets=1:0"));
  auto& p = w->create<probe>(0, 0);
  p.on_step = [](probe& q) {
    if (q.world().now() != 1) return;
    // This is the target that the maker made in its Create.
    rt::Instance* t = q.world().first<target>();
    t->destroy();
    // Reads t->id() after the destroy, so the object has to stay in memory for the rest of the
    // event even though none of the four lookups may return it.
    note(q, "first=" + std::to_string(q.world().first<target>() != nullptr) +
                " count=" + std::to_string(q.world().count<target>()) +
                " at=" + std::to_string(q.world().at_point<target>(0, 0) != nullptr) +
                " find=" + std::to_string(q.world().find(t->id()) != nullptr));
  };
  run(*w, 1);
  EXPECT_TRUE(logged(*w, "first=0 count=0 at=0 find=0:1"));
}

TEST(Instances, LookupsByPointAreHalfOpenAndGroupsFindAnyMember) {
  auto w = make_world();
  auto& a = w->create<target>(24, 24);
  auto& b = w->create<probe>(72, 24);
  EXPECT_EQ(w->at_point<target>(24, 24), &a);
  EXPECT_EQ(w->at_point<target>(0, 0), &a);
  EXPECT_EQ(w->at_point<target>(72, 24), nullptr);  // 48 away: the neighbour's cell
  EXPECT_EQ(w->at_point<target>(47.999, 47.999), &a);
  EXPECT_EQ(w->at_point<group_tag>(72, 24), &b);
  EXPECT_EQ(w->count<group_tag>(), 2);
  // nth counts from 0, so 1 is the second member. The group goes across kinds: the target comes
  // first, then the probe.
  EXPECT_EQ(w->nth(rt::kind_id<group_tag>(), 1), &b);
  // A pulse or a spin does not change what a probe finds.
  a.image_xscale = a.image_yscale = 1.2;
  a.image_angle = 45;
  EXPECT_EQ(w->at_point<target>(72, 24), nullptr);
}

TEST(Instances, AProbeOnABoxEdgeFindsOnlyTheBoxWhoseLeftOrTopEdgeItIs) {
  // A piece at (24, 24) has the box [0, 48) x [0, 48).
  struct Case {
    double x, y;
    bool found;
  };
  const Case cases[] = {{0, 0, true},       {0, 24, true},       {24, 0, true},
                        {47.999, 24, true}, {48, 24, false},     {24, 48, false},
                        {48, 48, false},    {-0.001, 24, false}, {24, -0.001, false}};
  auto w = make_world();
  auto& a = w->create<target>(24, 24);
  for (const auto& c : cases) {
    EXPECT_EQ(w->at_point<target>(c.x, c.y) == &a, c.found) << c.x << ", " << c.y;
  }
  // Two pieces a cell apart: the probe on their shared edge finds the lower-right one only.
  auto& b = w->create<target>(72, 24);
  // x = 48 is just outside the first box, [0, 48), and is the first point of the second, [48, 96),
  // so a point on a shared edge has one answer.
  EXPECT_EQ(w->at_point<target>(48, 24), &b);
}

TEST(Collisions, AnInstanceMadeInTheCollisionPhaseTakesPartFromTheNextStep) {
  struct Case {
    const char* made;  // what the first probe's collision makes, in step 1
    int hits_step1, hits_step2;
  };
  // A new collider does not collide in the step it was made, nor is a new target hit then.
  const Case cases[] = {{"probe", 1, 2}, {"target", 2, 4}};
  // With "probe", one probe hits one target in step 1, and two probes hit it in step 2. With
  // "target", two probes hit one target in step 1, then two targets each in step 2, which makes 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made);
    auto w = make_world();
    auto& p = w->create<probe>(0, 0);
    w->create<target>(0, 0);
    const std::string made = c.made;
    // This probe has no on_collision, so one target is made and not two. Its hits show that the
    // new target stays out of the phase for colliders other than its maker as well.
    if (made == "target") w->create<probe>(0, 0);
    p.on_collision = [made](probe& q, rt::Instance&) {
      // Without this guard the collisions of step 2 would make still more instances.
      if (q.world().now() != 1) return;
      if (made == "probe") q.world().create<probe>(0, 0);
      if (made == "target") q.world().create<target>(0, 0);
    };
    run(*w, 2);
    const auto& e = log_of(*w).entries;
    EXPECT_EQ(std::count(e.begin(), e.end(), "hit:1"), c.hits_step1);
    EXPECT_EQ(std::count(e.begin(), e.end(), "hit:2"), c.hits_step2);
  }
}

// A kind's handlers run in the order they were registered, each over everything it meets in
// creation order; the game's kinds rely on it (a shot meeting a ball and a bomb in one step).
TEST(Collisions, HandlersRunInTheirRegisteredOrderEachOverItsTargetsInCreationOrder) {
  auto w = make_world();
  const rt::InstanceId a = w->create<target>(0, 0).id();
  const rt::InstanceId b = w->create<target>(10, 10).id();
  w->create<three_handlers>(5, 5);
  run(*w, 1);
  const std::string ta = std::to_string(a), tb = std::to_string(b);
  EXPECT_EQ(log_of(*w).entries,
            (std::vector<std::string>{"first " + ta + ":1", "first " + tb + ":1",
                                      "second " + ta + ":1", "second " + tb + ":1",
                                      "third " + ta + ":1", "third " + tb + ":1"}));
}

TEST(Step, PhasesRunInTheirFixedOrder) {
  auto w = make_world();
  rt::RoomDef next;
  next.name = "room_next";
  w->add_room(next);
  auto& p = w->create<phases>(0, 100);
  w->create<target>(11, 100);
  // A one-step move: x is 10 as soon as the begin step has run. The alarm and step events then see
  // 10, and the collision sees 11 after hspeed has added 1.
  p.tween_move(0, 100, 10, 100, 1, rt::Ease::linear);
  p.set_alarm(0, 1);
  log_of(*w).entries.clear();
  rt::InputFrame input;
  // One press inside the instance's box yields two entries, press and then press_anywhere.
  input.pressed.push_back({10, 100});
  input.held.push_back({10, 100});
  // The step event sees this as a press of vk_backspace.
  input.back = true;
  w->step(input);
  // Begin step (the animation has moved it) < alarms < input < step < motion < collisions <
  // draw < draw end < frame animation and the room change.
  const std::vector<std::string> order = {
      "alarm0 x=10:1",      "press:1",          "press_anywhere:1", "held_anywhere:1",
      "step x=10 back=1:1", "collision x=11:1", "draw frame=0:1",   "draw_end:1"};
  EXPECT_EQ(log_of(*w).entries, order);
  EXPECT_EQ(w->room_name(), "room_next");
  // The instance does not carry over: the room change has removed it by the time step returns.
  EXPECT_FALSE(w->exists<phases>());
}

TEST(Motion, SpeedsThenGravity) {
  auto w = make_world();
  auto& p = w->create<target>(0, 0);
  p.hspeed = 2;
  p.vspeed = -10;
  p.gravity = 1;
  run(*w, 2);
  EXPECT_DOUBLE_EQ(p.x, 4);
  // Gravity acts after the move. Step 1 moves by -10 and leaves the speed at -9, step 2 moves by
  // -9 and leaves it at -8, so y ends at -19.
  EXPECT_DOUBLE_EQ(p.y, -10 + -9);
  EXPECT_NEAR(p.vspeed, -8, 1e-9);
}

// The motion and the frames skip instances at rest until a write sets them going again.
TEST(Motion, AnInstanceAtRestGoesAgainWhenASpeedOrAnAnimationSpeedIsWritten) {
  auto w = make_world();
  auto& p = w->create<target>(10, 20);
  p.image_speed = 0;
  p.image_index = 0.5;
  run(*w, 3);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.image_index, 0.5);
  // Nothing but these writes may be needed to wake the instance: one step later x is 10 + 3 and
  // the frame 0.5 + 0.25.
  p.hspeed = 3;
  p.image_speed = 0.25;
  run(*w, 1);
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.image_index, 0.75);
  p.hspeed = 0;
  p.image_speed = 0;
  run(*w, 2);
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.image_index, 0.75);
  // A speed of +0 still turns a position of -0 into +0, as adding it always did.
  p.x = -0.0;
  run(*w, 1);
  // Needs signbit because == treats both zeros as equal and would pass either way.
  EXPECT_FALSE(std::signbit(p.x.get()));
  p.y = -0.0;
  // Adding -0 to -0 gives -0, so here the sign has to survive, unlike in the case above.
  p.vspeed = -0.0;
  run(*w, 1);
  EXPECT_TRUE(std::signbit(p.y.get()));
}

// A speed written joins the instance to those that move, once however often it is written and
// whoever writes it (a step event, the test between steps), and again once it rests; an
// animation speed to those whose frame advances.
TEST(Motion, AWrittenSpeedMovesItsInstanceOnceAStepAmongManyAtRest) {
  auto w = make_world();
  std::vector<rt::Instance*> resting;
  for (int k = 0; k < 50; ++k)
    resting.push_back(&w->create<target>(100 + k, -500));
  auto& p = w->create<probe>(0, 0);
  run(*w, 2);
  p.vspeed = 1;
  p.vspeed = 2;
  p.hspeed = 1;
  run(*w, 1);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  // Set going from its own step event while it already moves, then brought to rest there.
  p.on_step = [](probe& self) {
    self.vspeed = self.vspeed + 1;
    if (self.y >= 9) self.hspeed = self.vspeed = 0;
  };
  run(*w, 4);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 2 + 3 + 4);
  p.on_step = nullptr;
  run(*w, 2);
  EXPECT_EQ(p.y, 9);
  p.gravity = 0.5;
  p.gravity_direction = 270;
  run(*w, 2);
  EXPECT_DOUBLE_EQ(p.y, 9 + 0 + 0.5);
  // Those at rest never moved, and one of them written goes on its own.
  resting[7]->hspeed = -2;
  run(*w, 1);
  for (int k = 0; k < 50; ++k)
    EXPECT_EQ(resting[std::size_t(k)]->x, 100 + k - (k == 7 ? 2 : 0)) << k;
  // The frames alike: an animation speed written twice advances the frame once a step.
  p.image_speed = 0;
  run(*w, 2);
  p.image_index = 0;
  p.image_speed = 0.25;
  p.image_speed = 0.5;
  run(*w, 1);
  EXPECT_EQ(p.image_index, 0.5);
}

// Quad out at t = 2 is halfway: 1 - 0.5 * 0.5 = 0.75 of the change, so 10 + 15 = 25. Expo in does
// not begin exactly at its start value: at t = 0 it is already 20 / 1024 above 10.
TEST(Tweens, EasingCurvesAtAFewPoints) {
  struct Case {
    rt::Ease curve;
    double t, expected;
  };
  // Start 10, change 20, duration 4.
  const std::vector<Case> cases = {
      {rt::Ease::linear, 1, 15},
      {rt::Ease::linear, 4, 30},
      {rt::Ease::quad_out, 2, 25},
      {rt::Ease::quad_out, 1, 18.75},
      {rt::Ease::cubic_in, 2, 12.5},
      {rt::Ease::cubic_in, 4, 30},
      {rt::Ease::expo_in, 0, 10.01953125},
      {rt::Ease::expo_in, 2, 10 + 20 / 32.0},
      {rt::Ease::expo_out, 2, 10 + 20 * (1 - 1 / 32.0)},
      {rt::Ease::back_out, 2, 10 + 20 * (0.25 * (2.70158 * -0.5 + 1.70158) + 1)},
      {rt::Ease::back_out, 4, 30},
  };
  for (const auto& c : cases) {
    // The fourth argument is the change, not the end value: 10 and 20 mean a curve from 10 to 30.
    EXPECT_NEAR(rt::ease(c.curve, c.t, 10, 20, 4), c.expected, 1e-9)
        << rt::ease_name(c.curve) << " t=" << c.t;
  }
  // Back out overshoots its end value on the way.
  EXPECT_GT(rt::ease(rt::Ease::back_out, 3, 0, 1, 4), 1);
}

TEST(Tweens, ImmediateStartAdvancesEachBeginStepAndLandsExactly) {
  auto w = make_world();
  auto& p = w->create<target>(0, 0);
  p.tween_move(0, 0, 30, 60, 3, rt::Ease::linear);
  EXPECT_EQ(p.x, 0);
  std::vector<double> xs;
  p.image_speed = 0;
  for (int i = 0; i < 4; ++i) {
    w->step({});
    xs.push_back(p.x);
  }
  // Compared exactly: the last step has to land on 30 itself, and the fourth step must not go past
  // it.
  EXPECT_EQ(xs, (std::vector<double>{10, 20, 30, 30}));
  EXPECT_FALSE(p.tweening(rt::TweenKind::move));
  // A duration below 1 lands on the next step; a second start replaces the first.
  p.tween_fade(1, 0.5, 0.4, rt::Ease::linear);
  // Alpha has to end at 0, this fade's end value, and not at the 0.5 of the fade it replaces.
  p.tween_fade(1, 0, 0.4, rt::Ease::linear);
  w->step({});
  EXPECT_EQ(p.image_alpha, 0);
}

TEST(Tweens, DelayedStartFiresAtTheStartOfItsStepAndPauseKeepsItCounting) {
  auto w = make_world();
  auto& p = w->create<probe>(0, 0);
  auto& q = w->create<target>(0, 0);
  q.tween_move(0, 0, 100, 0, 10, rt::Ease::linear);
  p.tween_fade(0.5, 1, 2, rt::Ease::linear, 3);  // fires in step 3
  std::vector<double> alpha_seen_in_step;
  p.on_step = [&](probe& self) { alpha_seen_in_step.push_back(self.image_alpha); };
  // Called while the move is running and the fade still waits for its start, so the two are
  // affected differently.
  w->pause_all_tweens();
  run(*w, 5);
  // Paused: the running move stands still; the delayed fade still counts and then runs.
  EXPECT_EQ(q.x, 0);
  // The start in step 3 sets alpha to 0.5 without advancing it; steps 4 and 5 then add 0.25 each.
  EXPECT_EQ(alpha_seen_in_step, (std::vector<double>{1, 1, 0.5, 0.75, 1}));
  w->resume_all_tweens();
  run(*w, 1);
  // The move goes on from where it stood: one tenth of 100, with nothing made up for the five
  // paused steps.
  EXPECT_EQ(q.x, 10);
}

TEST(Tweens, DroppedWithTheirInstance) {
  auto w = make_world();
  auto& p = w->create<target>(0, 0);
  auto& other = w->create<probe>(0, 0);
  // Still waiting when the instance is destroyed after step 1, while the fade below is already
  // running, so both states are covered.
  p.tween_move(0, 0, 100, 0, 10, rt::Ease::linear, 2);
  p.tween_fade(1, 0, 10, rt::Ease::linear);
  other.tween_move(0, 0, 50, 0, 5, rt::Ease::linear, 2);
  run(*w, 1);
  p.destroy();
  // Read straight after the destroy and before another step runs, while p can still be used.
  EXPECT_EQ(p.waiting_tweens(), 0);
  run(*w, 3);
  EXPECT_EQ(w->count<target>(), 0);
  // The instance is freed and the animations of others go on (ASan sees a dangling start).
  EXPECT_EQ(other.x, 20);  // started in step 2, two steps along
  run(*w, 5);
  EXPECT_EQ(other.x, 50);
}

TEST(Rooms, ChangeAtEndOfStepMakesLayoutInOrderWithSettingsAfterCreate) {
  auto w = make_world();
  rt::RoomDef next;
  next.name = "room_next";
  next.layout = [] {
    std::vector<rt::LayoutItem> items;
    for (int k = 0; k < 3; ++k) {
      // k is captured by value because these settings run after the layout function, and its loop,
      // have ended.
      items.push_back({rt::kind_id<probe>(), 10.0 * k, 0, [k](rt::Instance& i) {
                         note(i, "settings" + std::to_string(k));
                         i.image_index = k;
                       }});
    }
    return items;
  };
  w->add_room(next);
  auto& p = w->create<probe>(0, 0);
  p.on_step = [](probe& self) {
    if (self.world().now() == 2) self.world().goto_room("room_next");
  };
  run(*w, 1);
  // Drops the first probe's own create entry, so that what remains comes from step 2 and the new
  // room.
  log_of(*w).entries.clear();
  run(*w, 1);
  EXPECT_EQ(w->room_name(), "room_next");
  // Each item gets its Create and then its settings before the next item is made, so settings
  // override what Create has set. The ":2" shows that the room is filled within the step that
  // asked for it.
  EXPECT_EQ(log_of(*w).entries,
            (std::vector<std::string>{"create:2", "settings0:2", "create:2", "settings1:2",
                                      "create:2", "settings2:2"}));
  const auto probes = w->all<probe>();
  // Three and not four: the probe of the old room is gone. An assert, because the next line
  // indexes the third.
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[2]->image_index, 2);
}

TEST(Draw, DepthOrderHigherFirstTiesInCreationOrder) {
  auto w = make_world();
  std::vector<int> order;
  for (int d : {0, 5, -3, 5}) {
    auto& p = w->create<probe>(0, 0);
    p.depth = d;
    p.on_draw = [&order](probe& self) { order.push_back(self.depth); };
  }
  run(*w, 1);
  EXPECT_EQ(order, (std::vector<int>{5, 5, 0, -3}));
  order.clear();
  // The first probe made, with depth 0 until now, moves from third place to the front.
  w->all<probe>()[0]->depth = 10;  // a depth changed at run time takes effect next draw
  run(*w, 1);
  EXPECT_EQ(order, (std::vector<int>{10, 5, 5, -3}));
}

// Draw end events run after every draw event, over the instances that have one, by depth.
TEST(Draw, DrawEndEventsFollowTheDepthOrderToo) {
  auto w = make_world();
  std::vector<std::string> order;
  struct ender : rt::Instance {
    std::vector<std::string>* order = nullptr;
    void draw() override { order->push_back("draw " + std::to_string(depth)); }
    void draw_end() override { order->push_back("end " + std::to_string(depth)); }
  };
  w->add_kind<ender>("ender");
  for (int d : {1, 7, -2}) {
    auto& e = w->create<ender>(0, 0);
    e.depth = d;
    // Has to be set before the first step, as both draw events use the pointer unchecked.
    e.order = &order;
    w->create<probe>(0, 0).depth = d + 1;  // drawn, without a draw end event
  }
  run(*w, 1);
  EXPECT_EQ(order,
            (std::vector<std::string>{"draw 7", "draw 1", "draw -2", "end 7", "end 1", "end -2"}));
  order.clear();
  // The third ender made, at -2 until now. Its new depth has to move it to the front in both
  // passes, draw and draw end.
  w->all<ender>()[2]->depth = 9;
  run(*w, 1);
  EXPECT_EQ(order,
            (std::vector<std::string>{"draw 9", "draw 7", "draw 1", "end 9", "end 7", "end 1"}));
}

TEST(Random, SameSeedSameSequenceAndIntegersIncludeBothEnds) {
  rt::Random a(7), b(7);
  bool low = false, high = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = a.integer(3, 5);
    EXPECT_EQ(v, b.integer(3, 5));
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
    low = low || v == 3;
    high = high || v == 5;
    const double r = a.real(-2, 2);
    // The result is not needed but the call is: it keeps b level with a, so that the next integers
    // can be compared.
    b.real(-2, 2);
    ASSERT_GE(r, -2);
    // Unlike the integers, the real range leaves out its upper end.
    ASSERT_LT(r, 2);
  }
  EXPECT_TRUE(low && high);
}

}  // namespace
