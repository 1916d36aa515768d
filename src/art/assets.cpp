#include "art/assets.hpp"

#include "art/jobs.hpp"
#include "art/looks.hpp"
#include "art/sounds.hpp"
#include "platform/raster/truetype.hpp"

extern const unsigned char font_dejavu_sans[];
extern const unsigned long font_dejavu_sans_size;

namespace art {

// Every look is known by its name and number at once and made on its first use (the menu's
// first frame makes only what the menu shows), or by a frontend that makes the rest in the
// background: the same pixels, at the same numbers. Every sound and the font are made at once
// on the cores there are, and put together in their fixed order: the same bank as making them
// one after another. The weather musics are left to their first use, as the looks are.
Assets make_assets() {
  const auto& makers = sound_makers();
  std::vector<std::vector<float>> waves(makers.size());
  auto fonts = std::make_shared<rt::FontBank>();
  std::vector<std::function<void()>> jobs;
  for (std::size_t k = 0; k < makers.size(); ++k) {
    if (!makers[k].on_first_use) jobs.push_back([&, k] { waves[k] = makers[k].make(); });
  }
  jobs.push_back(
      [&] { fonts->add(rt::load_truetype("font0", font_dejavu_sans, font_dejavu_sans_size, 22)); });
  run_jobs(jobs);
  auto sprites = std::make_shared<rt::SpriteBank>();
  add_looks(*sprites);
  auto sounds = std::make_shared<rt::SoundBank>();
  for (std::size_t k = 0; k < makers.size(); ++k) {
    if (makers[k].on_first_use) {
      sounds->add_made_on_first_use(makers[k].name, makers[k].make, makers[k].music);
    } else {
      sounds->add({makers[k].name, std::move(waves[k]), 1, makers[k].music});
    }
  }
  return {sprites, sounds, fonts};
}

// Built on first use and never changed afterwards, so worlds may share it.
const Assets& assets() {
  static const Assets made = make_assets();
  return made;
}

rt::WorldConfig world_config(rt::WorldConfig config) {
  const Assets& a = assets();
  config.sprites = a.sprites;
  config.sounds = a.sounds;
  config.fonts = a.fonts;
  return config;
}

}  // namespace art
