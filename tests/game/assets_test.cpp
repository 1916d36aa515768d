// The assets as the game makes them, each look and sound on its first use, are the very banks
// made one after another: the same ids, names, sizes, boxes, pixels and samples.
#include <gtest/gtest.h>

#include <string>

#include "art/assets.hpp"
#include "art/looks.hpp"
#include "art/sounds.hpp"

namespace {

TEST(Assets, MadeOnFirstUseTheyAreTheBanksMadeInTurn) {
  rt::SpriteBank looks;
  art::add_looks(looks);
  rt::SoundBank sounds;
  art::add_sounds(sounds);
  const art::Assets& made = art::assets();

  ASSERT_EQ(made.sprites->size(), looks.size());
  for (rt::SpriteId id = 0; id < looks.size(); ++id) {
    const rt::Sprite &a = made.sprites->get(id), &b = looks.get(id);
    ASSERT_EQ(a.name, b.name) << id;
    EXPECT_EQ(made.sprites->find(a.name), id) << a.name;
    EXPECT_EQ(a.width, b.width) << a.name;
    EXPECT_EQ(a.height, b.height) << a.name;
    EXPECT_EQ(a.xorigin, b.xorigin) << a.name;
    EXPECT_EQ(a.yorigin, b.yorigin) << a.name;
    EXPECT_EQ(a.box.left, b.box.left) << a.name;
    EXPECT_EQ(a.box.bottom, b.box.bottom) << a.name;
    ASSERT_EQ(a.frames.size(), b.frames.size()) << a.name;
    for (std::size_t f = 0; f < a.frames.size(); ++f)
      EXPECT_TRUE(a.frames[f].pixels == b.frames[f].pixels) << a.name << " frame " << f;
  }
  ASSERT_EQ(made.sounds->size(), sounds.size());
  for (rt::SoundId id = 0; id < sounds.size(); ++id) {
    const rt::Sound &a = made.sounds->get(id), &b = sounds.get(id);
    EXPECT_EQ(a.name, b.name) << id;
    EXPECT_EQ(a.length_steps, b.length_steps) << a.name;
    EXPECT_TRUE(a.samples == b.samples) << a.name;
  }
}

// The menu plays no sound and writes with no font, so start-up makes none: each sound is made
// when it first plays (or by a frontend between frames), and that play makes it alone.
TEST(Assets, EverySoundAndTheFontAreLeftToTheirFirstUse) {
  const art::Assets fresh = art::make_assets();
  EXPECT_FALSE(fresh.fonts->is_made(fresh.fonts->find("font0")));
  ASSERT_EQ(fresh.sounds->size(), int(art::sound_makers().size()));
  for (const art::SoundMaker& m : art::sound_makers()) {
    const rt::SoundId id = fresh.sounds->find(m.name);
    ASSERT_GE(id, 0) << m.name;
    EXPECT_FALSE(fresh.sounds->is_made(id)) << m.name;
  }
  rt::Mixer mixer(*fresh.sounds);
  mixer.play("snd_explosion");
  for (const art::SoundMaker& m : art::sound_makers()) {
    EXPECT_EQ(fresh.sounds->is_made(fresh.sounds->find(m.name)),
              std::string(m.name) == "snd_explosion")
        << m.name;
  }
}

}  // namespace
