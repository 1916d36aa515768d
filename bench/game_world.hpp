// A busy level for the benchmarks: level 1 with a full field of 180 balls, rain, and a player
// tapping a column every 30 steps.
#pragma once

#include <memory>

#include "art/assets.hpp"
#include "field/bola.hpp"
#include "field/limite_arriba.hpp"
#include "field/limite_bajo.hpp"
#include "field/player.hpp"
#include "field/tactil.hpp"
#include "fx/lluvia.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_hurry_up.hpp"
#include "levels/reloj_score.hpp"
#include "platform/world.hpp"
#include "root/game.hpp"

namespace bench_game {

struct BusyLevel {
  rt::MemoryStorage storage;
  std::unique_ptr<rt::World> world;
  long long taps = 0;

  BusyLevel() {
    rt::WorldConfig c = art::world_config();
    c.seed = 5;
    c.storage = &storage;
    world = std::make_unique<rt::World>(c);
    brelvonda::Options o;
    o.start_room = "room_nivel_1";
    o.mode = 1;
    world->start(brelvonda::install(*world, o));
    // Eighteen full rows: the bottom line and the timer bar go, so the field stays full.
    world->destroy_all<brelvonda::limite_bajo>();
    world->destroy_all<brelvonda::barra>();
    world->destroy_all<brelvonda::bola>();
    for (int row = 0; row < 18; ++row) {
      for (int col = 0; col < 10; ++col) {
        world->create<brelvonda::bola>(24 + 48.0 * col, 24 + 48.0 * row).image_index =
            (row * 3 + col * 7) % 5;
      }
    }
    if (world->count<brelvonda::lluvia>() == 0) {
      for (int k = 0; k < 130; ++k)
        world->create<brelvonda::lluvia>(0, 0);
    }
  }

  void step() {
    rt::InputFrame f;
    if (world->now() % 30 == 0) {
      const double x = 24 + 48.0 * double(taps++ % 10);
      f.pressed.push_back({x, 300});
      f.held.push_back({x, 300});
    }
    world->step(f);
  }
};

}  // namespace bench_game
