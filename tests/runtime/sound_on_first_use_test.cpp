// Sounds made on their first use: a world plays the very samples it would have played had they
// been made up front, whether the first play, another thread or nobody has made them yet.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio.hpp"
#include "platform/types.hpp"

namespace {

using rt::samples_per_step;

// A loop two and a half steps long, so that its length and its wrap both show in the mix.
std::vector<float> tune() {
  std::vector<float> s(std::size_t(samples_per_step) * 5 / 2);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = float(0.3 * std::sin(double(i) * 0.05));
  return s;
}

// What a world hears over some steps: a cue, the tune looped and, later, played once and faded.
std::vector<std::int16_t> session(const rt::SoundBank& bank) {
  rt::Mixer mixer(bank);
  std::vector<std::int16_t> heard, step;
  for (int n = 0; n < 12; ++n) {
    if (n == 0) mixer.play("cue");
    if (n == 1) mixer.loop("tune");
    if (n == 6) mixer.play("tune");
    if (n == 7) mixer.set_volume("tune", 0.4, 50);
    EXPECT_EQ(mixer.is_playing("tune"), n >= 1) << n;
    mixer.mix_step(step);
    mixer.advance_step();
    heard.insert(heard.end(), step.begin(), step.end());
  }
  return heard;
}

rt::SoundBank up_front() {
  rt::SoundBank bank;
  bank.add({"cue", std::vector<float>(std::size_t(samples_per_step) / 2, 0.2f), 1});
  bank.add({"tune", tune(), 1});
  return bank;
}

TEST(SoundOnFirstUse, PlayedBeforeItIsMadeItSoundsAsMadeUpFront) {
  std::atomic<int> makings{0};
  rt::SoundBank later;
  later.add({"cue", std::vector<float>(std::size_t(samples_per_step) / 2, 0.2f), 1});
  const rt::SoundId id = later.add_made_on_first_use("tune", [&] {
    ++makings;
    return tune();
  });
  const rt::SoundBank made = up_front();
  // Known by name and number, not made until something needs its samples.
  EXPECT_EQ(later.find("tune"), made.find("tune"));
  EXPECT_FALSE(later.is_made(id));
  EXPECT_TRUE(later.is_made(later.find("cue")));
  EXPECT_EQ(makings, 0);

  EXPECT_EQ(session(later), session(made));
  EXPECT_TRUE(later.is_made(id));
  EXPECT_EQ(later.get(id).length_steps, 3);
  EXPECT_TRUE(later.get(id).samples == made.get(id).samples);
  later.make_all();
  EXPECT_EQ(makings, 1);
}

TEST(SoundOnFirstUse, MadeOneAtATimeInTheirOrder) {
  std::vector<int> order;
  rt::SoundBank bank;
  bank.add_made_on_first_use("a", [&] {
    order.push_back(0);
    return tune();
  });
  bank.add({"cue", std::vector<float>(8, 0.2f), 1});
  bank.add_made_on_first_use("b", [&] {
    order.push_back(2);
    return std::vector<float>();
  });
  EXPECT_TRUE(bank.make_next());
  EXPECT_TRUE(bank.is_made(0));
  EXPECT_FALSE(bank.is_made(2));
  EXPECT_TRUE(bank.make_next());
  EXPECT_FALSE(bank.make_next());
  EXPECT_EQ(order, (std::vector<int>{0, 2}));
  // Made with no samples, it still lasts a step.
  EXPECT_EQ(bank.get(2).length_steps, 1);
}

// The tune in three parts, a third of its samples each; counts the makings started and the
// parts made.
rt::SoundPartsMaking tune_in_thirds(std::atomic<int>& starts, std::atomic<int>& parts) {
  return [&starts, &parts] {
    ++starts;
    return [&parts, made = std::vector<float>(), next = 0](std::vector<float>& out) mutable {
      ++parts;
      const std::vector<float> whole = tune();
      const std::size_t third = whole.size() / 3;
      const auto from = whole.begin() + std::ptrdiff_t(third * std::size_t(next));
      const auto to = ++next == 3 ? whole.end() : from + std::ptrdiff_t(third);
      made.insert(made.end(), from, to);
      if (next < 3) return false;
      out = std::move(made);
      return true;
    };
  };
}

TEST(SoundOnFirstUse, MadeInPartsAPartAtATimeOrAllAtItsFirstUse) {
  std::atomic<int> starts{0}, parts{0};
  rt::SoundBank bank;
  bank.add({"cue", std::vector<float>(std::size_t(samples_per_step) / 2, 0.2f), 1});
  const rt::SoundId id = bank.add_made_in_parts("tune", tune_in_thirds(starts, parts));
  // "cue" is made; each make_next makes one part of the tune.
  EXPECT_TRUE(bank.make_next());
  EXPECT_EQ(parts, 1);
  EXPECT_FALSE(bank.is_made(id));
  // Its first use makes the parts left, once each.
  EXPECT_TRUE(bank.get(id).samples == tune());
  EXPECT_EQ(parts, 3);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(bank.is_made(id));
  EXPECT_EQ(bank.get(id).length_steps, 3);
  EXPECT_FALSE(bank.make_next());
  EXPECT_EQ(parts, 3);
  // And a world plays it as it plays the tune made up front.
  EXPECT_EQ(session(bank), session(up_front()));
}

TEST(SoundOnFirstUse, MadeOnceWhileWorldsOnOtherThreadsPlayIt) {
  const std::vector<std::int16_t> want = session(up_front());
  for (int round = 0; round < 8; ++round) {
    std::atomic<int> makings{0};
    rt::SoundBank bank;
    bank.add({"cue", std::vector<float>(std::size_t(samples_per_step) / 2, 0.2f), 1});
    std::atomic<int> starts{0}, parts{0};
    if (round % 2 == 0) {
      bank.add_made_on_first_use("tune", [&] {
        ++makings;
        return tune();
      });
    } else {
      // Or in parts, which the making thread and the worlds' first plays take in turn.
      bank.add_made_in_parts("tune", tune_in_thirds(starts, parts));
    }
    // One thread makes everything ahead, as a frontend does, while three worlds play.
    std::vector<std::vector<std::int16_t>> heard(3);
    std::vector<std::thread> threads;
    threads.emplace_back([&] { bank.make_all(); });
    for (auto& h : heard)
      threads.emplace_back([&bank, &h] { h = session(bank); });
    for (auto& t : threads)
      t.join();
    EXPECT_EQ(makings + starts, 1) << "round " << round;
    EXPECT_EQ(parts, round % 2 == 1 ? 3 : 0) << "round " << round;
    for (const auto& h : heard)
      EXPECT_EQ(h, want) << "round " << round;
  }
}

}  // namespace
