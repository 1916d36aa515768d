#include "art/assets.hpp"

#include "art/looks.hpp"
#include "art/sounds.hpp"
#include "platform/raster/truetype.hpp"

extern const unsigned char font_dejavu_sans[];
extern const unsigned long font_dejavu_sans_size;

namespace art {

// Every look, sound and font is known by its name and number at once and made on its first use
// (the menu's first frame makes only what the menu shows, and the menu plays no sound), or by a
// frontend that makes the rest in the background or between frames: the same pixels and
// samples, at the same numbers, whenever they are made.
Assets make_assets() {
  auto fonts = std::make_shared<rt::FontBank>();
  fonts->add_made_on_first_use("font0", [] {
    return rt::load_truetype("font0", font_dejavu_sans, font_dejavu_sans_size, 22);
  });
  auto sprites = std::make_shared<rt::SpriteBank>();
  add_looks(*sprites);
  auto sounds = std::make_shared<rt::SoundBank>();
  // The musics are made a part at a time, so that a page making them between frames never
  // holds a frame for all of one.
  for (const SoundMaker& m : sound_makers()) {
    if (m.parts) {
      sounds->add_made_in_parts(m.name, m.parts, m.music);
    } else {
      sounds->add_made_on_first_use(m.name, m.make, m.music);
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
