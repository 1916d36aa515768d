#include "core/number_fonts.hpp"

#include <string>

#include "core/state.hpp"
#include "platform/raster/truetype.hpp"

namespace brelvonda {

namespace {
// Made when it first writes a number, so that a room makes only the fonts it shows.
rt::FontId number_font(rt::World& world, const std::string& name) {
  const rt::SpriteId glyphs = world.sprite("spr_" + name);
  const rt::SpriteBank* sprites = &world.sprites();
  return world.fonts().add_made_on_first_use(name, [sprites, glyphs, name] {
    rt::Sprite empty;
    empty.name = "spr_" + name;
    const rt::Sprite& sprite = glyphs >= 0 ? sprites->get(glyphs) : empty;
    // Frame k is the character 48 + k ("0" to "9", then ":"), one pixel between glyphs.
    return rt::make_sprite_font(name, sprite, 48, 1);
  });
}
}  // namespace

void build_number_fonts(rt::World& world) {
  Globals& g = globals(world);
  g.fuente_puntos = number_font(world, "fuente_puntos");
  g.fuente_puntos_level_completed = number_font(world, "fuente_puntos_level_completed");
  g.fuente_puntos_negativos = number_font(world, "fuente_puntos_negativos");
  g.fuente_score = number_font(world, "fuente_score");
  g.fuente_reloj_score = number_font(world, "fuente_reloj_score");
  g.fuente_hscore = number_font(world, "fuente_hscore");
  g.fuente_objetivo = number_font(world, "fuente_objetivo");
  g.fuente_bonus = number_font(world, "fuente_bonus");
  g.fuente_multiplier = number_font(world, "fuente_multiplier");
  g.fuente_cartel_level = number_font(world, "fuente_cartel_level");
}

}  // namespace brelvonda
