// The looks are made on their first use: the menu's first frame makes only what the menu
// shows, and a game whose looks are made as it goes draws and does exactly what it does with
// every look made up front, whatever order the looks are made in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "art/assets.hpp"
#include "art/fingerprint.hpp"
#include "art/looks.hpp"
#include "platform/world.hpp"
#include "root/game.hpp"

namespace {

struct Game {
  rt::MemoryStorage storage;
  rt::Trace trace;
  std::unique_ptr<rt::World> world;

  explicit Game(const art::Assets& assets) {
    trace.set_keep(true);
    rt::WorldConfig c = art::world_config();
    c.sprites = assets.sprites;
    c.sounds = assets.sounds;
    c.fonts = assets.fonts;
    c.seed = 7;
    c.storage = &storage;
    c.trace = &trace;
    world = std::make_unique<rt::World>(c);
    world->start(brelvonda::install(*world, {}));
  }
  rt::Image frame(rt::InputFrame input = {}) {
    rt::Image f(480, 854);
    world->set_frame_target(&f);
    world->step(input);
    world->set_frame_target(nullptr);
    return f;
  }
};

rt::InputFrame tap(double x, double y) {
  rt::InputFrame f;
  f.pressed.push_back({x, y});
  f.held.push_back({x, y});
  return f;
}

bool made(const art::Assets& a, const char* name) {
  const rt::SpriteId id = a.sprites->find(name);
  EXPECT_GE(id, 0) << name;
  return id >= 0 && a.sprites->is_made(id);
}

TEST(LooksOnFirstUse, TheMenusFirstFrameMakesOnlyWhatTheMenuShows) {
  const art::Assets fresh = art::make_assets();
  // Only the looks with nothing to draw (the touch zones, the limits) are there at once.
  for (rt::SpriteId id = 0; id < fresh.sprites->size(); ++id) {
    if (fresh.sprites->is_made(id)) {
      EXPECT_TRUE(fresh.sprites->get(id).frames.empty()) << id;
    }
  }
  Game run(fresh);
  run.frame();
  for (const char* shown : {"spr_fondo_menu", "spr_titulo", "spr_btn_play_relax"})
    EXPECT_TRUE(made(fresh, shown)) << shown;
  for (const char* later :
       {"spr_fondo_dia", "spr_fondo_noche", "spr_fondo_lluvia", "spr_fondo_explosion",
        "spr_relampago", "spr_item_bomba", "spr_cartel_level_completed", "spr_cartel_select_level"})
    EXPECT_FALSE(made(fresh, later)) << later;
}

TEST(LooksOnFirstUse, AGameMakingItsLooksAsItGoesIsTheGameWithThemMadeAhead) {
  const art::Assets lazy = art::make_assets();
  const art::Assets ahead = art::make_assets();
  ahead.sprites->make_all();
  Game a(lazy), b(ahead);
  // The menu, the first level's lesson (a first game has it) and some taps: every frame and
  // every event.
  std::vector<rt::InputFrame> script(420);
  script[150] = tap(240, 530);
  script[200] = tap(240, 500);
  for (int k = 260; k < 420; k += 25)
    script[std::size_t(k)] = tap(24 + 48.0 * ((k / 25) % 10), 300);
  for (std::size_t n = 0; n < script.size(); ++n) {
    const rt::Image fa = a.frame(script[n]), fb = b.frame(script[n]);
    ASSERT_TRUE(fa.pixels == fb.pixels) << "step " << n;
  }
  EXPECT_EQ(a.world->room_name(), "room_help1");
  EXPECT_EQ(b.world->room_name(), "room_help1");
  EXPECT_EQ(a.trace.lines(), b.trace.lines());
  EXPECT_EQ(a.world->dump_json(), b.world->dump_json());
  // The lesson's own looks were made as it opened, and only they.
  EXPECT_TRUE(made(lazy, "spr_cartel_help1"));
  EXPECT_FALSE(made(lazy, "spr_fondo_explosion"));
}

TEST(LooksOnFirstUse, MadeInAnyOrderOnAnyThreadTheLooksAreTheSame) {
  rt::SpriteBank in_turn;
  art::add_looks(in_turn);
  in_turn.make_all();
  const std::string want = art::looks_fingerprint(in_turn);

  rt::SpriteBank backwards;
  art::add_looks(backwards);
  for (rt::SpriteId id = backwards.size() - 1; id >= 0; --id)
    backwards.get(id);
  EXPECT_EQ(art::looks_fingerprint(backwards), want);

  // Four threads at once, each from its own end of the bank or its middle.
  rt::SpriteBank at_once;
  art::add_looks(at_once);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&at_once, t] {
      const int n = at_once.size();
      for (int k = 0; k < n; ++k)
        at_once.get((t % 2 == 0 ? k : n - 1 - k) * (t + 1) % n);
      at_once.make_all();
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(art::looks_fingerprint(at_once), want);
  EXPECT_EQ(art::looks_fingerprint(*art::make_assets().sprites), want);
}

}  // namespace
