// Every look, font and sound of the game, made in code once per process and shared, read-only,
// by every world.
#pragma once

#include <memory>

#include "platform/audio.hpp"
#include "platform/font.hpp"
#include "platform/sprite.hpp"
#include "platform/world.hpp"

namespace art {

struct Assets {
  std::shared_ptr<const rt::SpriteBank> sprites;
  std::shared_ptr<const rt::SoundBank> sounds;
  std::shared_ptr<const rt::FontBank> fonts;  // font0
};

// The process's assets, made on first use.
const Assets& assets();
// Making them afresh (what the first use costs).
Assets make_assets();

// A world's settings with the game's looks, sounds and fonts in them; the rest as given.
rt::WorldConfig world_config(rt::WorldConfig config = {});

}  // namespace art
