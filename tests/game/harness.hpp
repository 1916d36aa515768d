// A game run in-process for scenario tests: the real game and art in a world with its saved
// files in memory, stepped with scripted touches.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/assets.hpp"
#include "core/state.hpp"
#include "levels/room_layout.hpp"
#include "platform/world.hpp"
#include "root/game.hpp"
#include "root/rooms.hpp"

namespace testing_game {

struct Harness {
  rt::MemoryStorage storage;
  rt::Trace trace;
  std::unique_ptr<rt::World> world;
  std::string first_room;

  // start: the room to open after start-up ("" for the menu); layout: its pieces, as a file.
  explicit Harness(const std::string& start = "", const std::string& layout = "", double mode = 1,
                   std::uint64_t seed = 7, rt::MemoryStorage* shared = nullptr) {
    trace.set_keep(true);
    open(start, layout, mode, seed, shared ? *shared : storage);
  }

  void open(const std::string& start, const std::string& layout, double mode, std::uint64_t seed,
            rt::MemoryStorage& files) {
    rt::WorldConfig c = art::world_config();
    c.seed = seed;
    c.storage = &files;
    c.trace = &trace;
    world = std::make_unique<rt::World>(c);
    brelvonda::Options o;
    o.start_room = start;
    if (!start.empty()) o.mode = brelvonda::mode_with_value(mode);
    first_room = brelvonda::install(*world, o);
    if (!layout.empty()) {
      brelvonda::RoomLayout parsed;
      std::string error;
      EXPECT_TRUE(brelvonda::read_room_layout(*world, layout, "test", parsed, error)) << error;
      EXPECT_TRUE(brelvonda::replace_room_layout(*world, start, parsed, error)) << error;
    }
    world->start(first_room);
  }

  brelvonda::Globals& g() { return brelvonda::globals(*world); }
  void step(int n = 1, rt::InputFrame input = {}) {
    for (int i = 0; i < n; ++i)
      world->step(i == 0 ? input : rt::InputFrame{});
  }
  void press(double x, double y) {
    rt::InputFrame f;
    f.pressed.push_back({x, y});
    f.held.push_back({x, y});
    world->step(f);
  }
  // Tap the column k (0-9) and let the launcher act for `after` steps.
  void tap_column(int k, int after = 40) {
    press(24 + 48.0 * k, 300);
    step(after);
  }
  template <class T>
  int count() const {
    return world->count<T>();
  }
  nlohmann::json dump() const { return nlohmann::json::parse(world->dump_json()); }
  // Run one step drawn into a frame, as a frontend shows it.
  rt::Image render(rt::InputFrame input = {}) {
    rt::Image frame(480, 854);
    world->set_frame_target(&frame);
    world->step(input);
    world->set_frame_target(nullptr);
    return frame;
  }
  std::vector<nlohmann::json> trace_events(const std::string& event) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace.lines()) {
      auto j = nlohmann::json::parse(line);
      if (j["event"] == event) out.push_back(j);
    }
    return out;
  }
};

// A case's words as the name of a parameterised test ("a spring sends the shot back" gives
// "ASpringSendsTheShotBack"): letters and digits only, each word capitalised.
std::string test_name(const std::string& words);

// The frame of the ball at a cell, or -1 for none.
int ball_at(rt::World& w, int column, int row);

}  // namespace testing_game

namespace testing_game {

// The field as text, one line a row from the top: a ball's frame as a letter (a = 0), R for a
// rock, . for nothing; `rows` rows.
std::string field_text(rt::World& w, int rows);

// The id of the newest instance, and the instances of a kind made after a given id.
rt::InstanceId newest(const Harness& h);
template <class T>
std::vector<T*> made_after(const Harness& h, rt::InstanceId id) {
  std::vector<T*> out;
  for (T* i : h.world->all<T>()) {
    if (i->id() > id) out.push_back(i);
  }
  return out;
}

// How many times the sound had the action (play, loop, stop, volume) from step `since` on
// (by default in the step just run).
int sound_actions(const Harness& h, const std::string& name, const std::string& action,
                  std::int64_t since = -1);

// Collect from column `from` (the launcher then holds the ball), then tap column `to`.
void collect_then_tap(Harness& h, int from, int to);
// Step until nothing of the turn moves any more (at most `limit` steps), then ten steps more
// for the match, the sweep and a push to land.
void settle(Harness& h, int limit = 120);
// Step until the launched shot flies; false when it does not within 20 steps.
bool until_flying(Harness& h);

// Collect from column `from` and shoot up column `to`, then let the match, the sweep and the
// chain verdict run. Returns false when the shot did not end.
bool collect_and_shoot(Harness& h, int from, int to);

}  // namespace testing_game
