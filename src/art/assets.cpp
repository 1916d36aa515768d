#include "art/assets.hpp"

#include "art/jobs.hpp"
#include "art/looks.hpp"
#include "art/sounds.hpp"
#include "platform/raster/truetype.hpp"

extern const unsigned char font_dejavu_sans[];
extern const unsigned long font_dejavu_sans_size;

namespace art {

// Every group of looks, every sound and the font are made at once on the cores there are, and
// put together in their fixed order: the same banks as making them one after another. The
// weather musics are left to their first use (or to a frontend that makes them in the
// background): the same samples, at the same numbers.
Assets make_assets() {
  const auto& groups = look_groups();
  const auto& makers = sound_makers();
  std::vector<rt::SpriteBank> looks(groups.size());
  std::vector<std::vector<float>> waves(makers.size());
  auto fonts = std::make_shared<rt::FontBank>();
  std::vector<std::function<void()>> jobs;
  for (std::size_t k = 0; k < groups.size(); ++k)
    jobs.push_back([&, k] { groups[k](looks[k]); });
  for (std::size_t k = 0; k < makers.size(); ++k) {
    if (!makers[k].on_first_use) jobs.push_back([&, k] { waves[k] = makers[k].make(); });
  }
  jobs.push_back(
      [&] { fonts->add(rt::load_truetype("font0", font_dejavu_sans, font_dejavu_sans_size, 22)); });
  run_jobs(jobs);
  auto sprites = std::make_shared<rt::SpriteBank>();
  for (auto& group : looks)
    sprites->append(std::move(group));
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
