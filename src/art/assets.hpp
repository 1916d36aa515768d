// Every look, font and sound of the game, made in code once per process and shared, read-only,
// by every world.
#pragma once

#include <memory>

#include "platform/audio.hpp"
#include "platform/font.hpp"
#include "platform/sprite.hpp"

namespace art {

struct Assets {
  std::shared_ptr<const rt::SpriteBank> sprites;
  std::shared_ptr<const rt::SoundBank> sounds;
  std::shared_ptr<const rt::FontBank> fonts;  // font0
};

const Assets& assets();

}  // namespace art
