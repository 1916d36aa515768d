// Sprites made on their first use: anything that looks at one (its size, box, frames) sees the
// very sprite it would have seen had it been made up front, whoever made it first.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/sprite.hpp"

namespace {

// Two frames whose pixels tell them apart, a box smaller than the image and an off-centre origin.
rt::Sprite blob() {
  rt::Sprite s = rt::centred_sprite("blob", 6, 4, 2);
  s.xorigin = 1;
  s.box = {1, 0, 5, 3};
  for (std::size_t k = 0; k < s.frames.size(); ++k)
    s.frames[k].pixels.assign(s.frames[k].pixels.size(), rt::Pixel(0x11223344u * (k + 1)));
  return s;
}

void expect_same(const rt::Sprite& a, const rt::Sprite& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.xorigin, b.xorigin);
  EXPECT_EQ(a.yorigin, b.yorigin);
  EXPECT_EQ(a.box, b.box);
  EXPECT_EQ(a.frame_count(), b.frame_count());
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (std::size_t k = 0; k < a.frames.size(); ++k)
    EXPECT_TRUE(a.frames[k].pixels == b.frames[k].pixels) << k;
}

TEST(SpriteOnFirstUse, KnownAtOnceAndMadeOnceWhenFirstLookedAt) {
  std::atomic<int> makings{0};
  rt::SpriteBank later;
  later.add(rt::centred_sprite("zone", 48, 854));
  const rt::SpriteId id = later.add_made_on_first_use("blob", [&] {
    ++makings;
    return blob();
  });
  rt::SpriteBank made;
  made.add(rt::centred_sprite("zone", 48, 854));
  made.add(blob());

  EXPECT_EQ(later.find("blob"), made.find("blob"));
  EXPECT_TRUE(later.valid(id));
  EXPECT_EQ(later.size(), 2);
  EXPECT_FALSE(later.is_made(id));
  EXPECT_TRUE(later.is_made(later.find("zone")));
  EXPECT_EQ(makings, 0);

  // A look at the box alone makes the whole sprite.
  EXPECT_EQ(later.get(id).box, made.get(id).box);
  EXPECT_TRUE(later.is_made(id));
  expect_same(later.get(id), made.get(id));
  later.make_all();
  EXPECT_FALSE(later.make_next());
  EXPECT_EQ(makings, 1);
}

TEST(SpriteOnFirstUse, MadeOneAtATimeInTheirOrderAndKeepTheBanksName) {
  std::vector<int> order;
  rt::SpriteBank bank;
  bank.add_made_on_first_use("a", [&] {
    order.push_back(0);
    return blob();  // called "blob" by its making: the bank's name stays
  });
  bank.add(rt::centred_sprite("b", 2, 2));
  bank.add_made_on_first_use("c", [&] {
    order.push_back(2);
    return rt::Sprite{};
  });
  EXPECT_TRUE(bank.make_next());
  EXPECT_TRUE(bank.is_made(0));
  EXPECT_FALSE(bank.is_made(2));
  EXPECT_TRUE(bank.make_next());
  EXPECT_FALSE(bank.make_next());
  EXPECT_EQ(order, (std::vector<int>{0, 2}));
  EXPECT_EQ(bank.get(0).name, "a");
  EXPECT_EQ(bank.find("a"), 0);
  EXPECT_EQ(bank.find("blob"), -1);
  // Made with no frames, it is still one frame long, as a sprite added without frames.
  EXPECT_EQ(bank.get(2).frame_count(), 1);
}

TEST(SpriteOnFirstUse, AddedAgainUnderItsNameItIsReplacedInItsPlace) {
  rt::SpriteBank bank;
  bank.add(rt::centred_sprite("blob", 2, 2));
  bank.add(rt::centred_sprite("other", 3, 3));
  EXPECT_EQ(bank.add_made_on_first_use("blob", blob), 0);
  EXPECT_EQ(bank.size(), 2);
  EXPECT_FALSE(bank.is_made(0));
  expect_same(bank.get(0), blob());
  // And appended banks keep their order and their sprites' making.
  rt::SpriteBank more;
  more.add_made_on_first_use("late", blob);
  bank.append(std::move(more));
  EXPECT_EQ(bank.find("late"), 2);
  EXPECT_FALSE(bank.is_made(2));
  EXPECT_EQ(bank.get(2).name, "late");
  EXPECT_EQ(bank.get(2).box, blob().box);
}

TEST(SpriteOnFirstUse, MadeOnceWhileWorldsOnOtherThreadsDrawIt) {
  const rt::Sprite want = blob();
  for (int round = 0; round < 8; ++round) {
    std::atomic<int> makings{0};
    rt::SpriteBank bank;
    bank.add_made_on_first_use("blob", [&] {
      ++makings;
      return blob();
    });
    // One thread makes everything ahead, as a frontend does, while three others use it.
    std::vector<rt::Box> boxes(3);
    std::vector<std::uint32_t> last(3);
    std::vector<std::thread> threads;
    threads.emplace_back([&] { bank.make_all(); });
    for (int t = 0; t < 3; ++t) {
      threads.emplace_back([&, t] {
        const rt::Sprite& s = bank.get(0);
        boxes[std::size_t(t)] = s.box;
        last[std::size_t(t)] = s.frames.back().pixels.back();
      });
    }
    for (auto& t : threads)
      t.join();
    EXPECT_EQ(makings, 1) << "round " << round;
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(boxes[std::size_t(t)], want.box) << "round " << round;
      EXPECT_EQ(last[std::size_t(t)], want.frames.back().pixels.back()) << "round " << round;
    }
  }
}

}  // namespace
