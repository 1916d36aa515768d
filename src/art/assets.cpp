#include "art/assets.hpp"

#include "art/looks.hpp"
#include "art/sounds.hpp"
#include "platform/raster/truetype.hpp"

extern const unsigned char font_dejavu_sans[];
extern const unsigned long font_dejavu_sans_size;

namespace art {

namespace {
Assets build() {
  auto sprites = std::make_shared<rt::SpriteBank>();
  add_looks(*sprites);
  auto sounds = std::make_shared<rt::SoundBank>();
  add_sounds(*sounds);
  auto fonts = std::make_shared<rt::FontBank>();
  fonts->add(rt::load_truetype("font0", font_dejavu_sans, font_dejavu_sans_size, 22));
  return {sprites, sounds, fonts};
}
}  // namespace

// Built on first use and never changed afterwards, so worlds may share it.
const Assets& assets() {
  static const Assets made = build();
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
