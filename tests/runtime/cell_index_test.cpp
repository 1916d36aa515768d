// The world's cell index answers point look-ups and collisions exactly as a scan of every
// instance would, in the same order, however instances move, change sprite, come and go.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/random.hpp"
#include "platform/world.hpp"

namespace {

using rt::World;

struct piece : rt::Instance {};
struct other_piece : rt::Instance {};
struct pieces {};

// Moves what its collisions tell it to, and keeps the order of its hits.
struct hitter : rt::Instance {
  std::vector<rt::InstanceId>* hits = nullptr;
  std::function<void(hitter&, piece&)> on_hit;
  void hit(piece& p) {
    hits->push_back(id() * 1000000 + p.id());
    if (on_hit) on_hit(*this, p);
  }
};

std::unique_ptr<World> make_world() {
  auto sprites = std::make_shared<rt::SpriteBank>();
  sprites->add(rt::centred_sprite("spr_cell", 48, 48));
  sprites->add(rt::centred_sprite("spr_dot", 6, 10));
  sprites->add(rt::centred_sprite("spr_strip", 480, 20));  // over more cells than most
  sprites->add(rt::centred_sprite("spr_big", 200, 200));
  rt::WorldConfig config;
  config.sprites = sprites;
  auto w = std::make_unique<World>(config);
  w->add_kind<piece>("piece").sprite("spr_cell");
  w->add_kind<other_piece>("other_piece").sprite("spr_dot");
  w->add_kind<hitter>("hitter").sprite("spr_cell").collides<piece>(&hitter::hit);
  w->add_group<pieces>("pieces", {rt::kind_id<piece>(), rt::kind_id<other_piece>()});
  rt::RoomDef room;
  room.name = "room_test";
  w->add_room(room);
  w->start("room_test");
  return w;
}

// What a scan of every instance finds: the first in creation order.
rt::Instance* scanned(World& w, rt::KindId kind, double x, double y) {
  for (rt::Instance* i : w.all(kind)) {
    if (i->contains(x, y)) return i;
  }
  return nullptr;
}

// The same through every instance: those whose box overlaps, in creation order.
std::vector<rt::Instance*> scanned_box(World& w, rt::KindId kind, const rt::Box& b) {
  std::vector<rt::Instance*> out;
  for (rt::Instance* i : w.all(kind)) {
    rt::Box o;
    if (i->bounds(o) && o.left < b.right && b.left < o.right && o.top < b.bottom &&
        b.top < o.bottom)
      out.push_back(i);
  }
  return out;
}

TEST(CellIndex, PointLookupsMatchAScanThroughMovesSpritesMakingAndDestroying) {
  auto w = make_world();
  rt::Random r(11);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto place = [&](rt::Instance& i) {
    switch (r.integer(0, 9)) {
      case 0:  // far outside any grid, or not a number
        i.x = r.integer(0, 1) ? 1e9 : nan;
        break;
      case 1:  // on a cell's edge
        i.x = 48.0 * r.integer(-40, 40);
        i.y = 48.0 * r.integer(-80, 80);
        break;
      default:
        i.x = r.integer(-600, 1200) + 0.5 * r.integer(0, 1);
        i.y = r.integer(-3500, 3500);
        break;
    }
  };
  std::vector<rt::InstanceId> live;  // ids: the destroyed are freed at the end of a step
  const auto make = [&] {
    rt::Instance& i = r.integer(0, 1) ? static_cast<rt::Instance&>(w->create<piece>(0, 0))
                                      : w->create<other_piece>(0, 0);
    place(i);
    live.push_back(i.id());
  };
  for (int k = 0; k < 300; ++k)
    make();
  int found = 0;
  std::size_t boxed = 0;
  for (int round = 0; round < 40; ++round) {
    for (int op = 0; op < 200; ++op) {
      rt::Instance* picked = w->find(live[std::size_t(r.integer(0, int(live.size()) - 1))]);
      if (!picked) continue;  // destroyed this round
      rt::Instance& i = *picked;
      switch (r.integer(0, 9)) {
        case 0:
          place(i);
          break;
        case 1:
          i.sprite_index = r.integer(-1, 3);
          break;
        case 2:
          i.mask_index = r.integer(-1, 3);
          break;
        case 3:
          i.destroy();
          break;
        case 4:
          make();
          break;
        default: {
          const double x = r.integer(0, 2) ? r.integer(-700, 1300) : 48.0 * r.integer(-20, 30);
          const double y = r.integer(-3600, 3600);
          for (rt::KindId kind :
               {rt::kind_id<piece>(), rt::kind_id<other_piece>(), rt::kind_id<pieces>()}) {
            rt::Instance* expected = scanned(*w, kind, x, y);
            ASSERT_EQ(w->at_point(kind, x, y), expected) << "at " << x << "," << y;
            found += expected != nullptr;
            // A box around the point, from a part of a cell to more cells than the index
            // looks through.
            const double half = r.integer(0, 3) ? r.integer(1, 100) : r.integer(200, 900);
            const rt::Box box{x - half, y - half, x + half, y + half * 0.5};
            std::vector<rt::Instance*> in_box;
            w->overlapping(kind, box, in_box);
            ASSERT_EQ(in_box, scanned_box(*w, kind, box)) << "around " << x << "," << y;
            boxed += in_box.size();
          }
        }
      }
    }
    w->step({});  // frees the destroyed
    std::erase_if(live, [&](rt::InstanceId id) { return w->find(id) == nullptr; });
    if (live.empty()) make();
  }
  EXPECT_GT(found, 500);  // the probes found things, not only empty space
  EXPECT_GT(boxed, 2000u);
}

// The placements change with every making, destroying, move and collision sprite of the kind's
// instances, and stay the same while nothing of them changes.
TEST(CellIndex, PlacementsChangeWithEveryChangeAndOnlyThen) {
  auto w = make_world();
  auto& a = w->create<piece>(100, 100);
  auto& b = w->create<other_piece>(300, -2000);
  const rt::KindId kind = rt::kind_id<pieces>();
  rt::Instance* made = nullptr;
  const std::vector<std::function<void()>> changes = {
      [&] { a.x = 101; },
      [&] { b.y = -2001; },
      [&] { a.sprite_index = 1; },
      [&] { b.mask_index = 0; },
      [&] { made = &w->create<piece>(5, 5); },
      [&] { made->destroy(); },
  };
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const rt::World::Placements before = w->placements(kind);
    w->step({});
    a.x = a.x.get();  // written, not changed
    EXPECT_EQ(w->placements(kind), before) << k;
    changes[k]();
    EXPECT_NE(w->placements(kind), before) << k;
  }
}

// A handler that moves a piece decides what later colliders of the same phase hit.
TEST(CellIndex, CollisionsSeeWhatEarlierHandlersMovedInCreationOrder) {
  struct Case {
    const char* what;
    std::function<void(hitter&, piece&)> on_hit;
    std::vector<int> expected;  // hitter*10 + piece, by position in the lists below
  };
  const std::vector<Case> cases = {
      {"nothing moves: each hitter's pieces in creation order", nullptr, {11, 12, 13, 23}},
      {"the first hit piece moves onto the second hitter",
       [](hitter& h, piece& p) {
         if (h.x < 100 && p.x < 40) p.x = 500;
       },
       {11, 12, 13, 21, 23}},
      {"the first hitter moves off after its first hit",
       [](hitter& h, piece&) {
         if (h.x < 100) h.x = 2000;
       },
       {11, 23}},
  };
  for (const Case& c : cases) {
    auto w = make_world();
    std::vector<rt::InstanceId> hits;
    auto& a = w->create<hitter>(24, 24);
    auto& b = w->create<hitter>(500, 24);
    // Overlapping a: p1 in its cell, p2 across two cells, p3 a strip over the whole field.
    auto& p1 = w->create<piece>(30, 30);
    auto& p2 = w->create<piece>(50, 10);
    auto& p3 = w->create<piece>(240, 30);
    p3.sprite_index = w->sprite("spr_strip");
    w->create<piece>(900, 900);  // far from both
    for (hitter* h : {&a, &b}) {
      h->hits = &hits;
      h->on_hit = c.on_hit;
    }
    w->step({});
    const rt::Instance* hs[] = {nullptr, &a, &b};
    const rt::Instance* ps[] = {nullptr, &p1, &p2, &p3};
    std::vector<rt::InstanceId> expected;
    for (int e : c.expected)
      expected.push_back(hs[e / 10]->id() * 1000000 + ps[e % 10]->id());
    EXPECT_EQ(hits, expected) << c.what;
  }
}

}  // namespace
