// How a full-screen flash is seen: its white look, or, when the player asked for fewer flashes,
// a soft dim of the screen that follows the flash's fade. Never more than three flashes in any
// second, whatever the setting: a flash that would be the fourth within sixty steps shows as the
// soft dim. Only the look changes; the flash's timing and what it does to the game stay.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

// Where one flash instance stands in its current pulse (thunder flickers several times).
struct FlashPulse {
  bool lit = false;  // bright now: the pulse has begun and not yet faded
  bool dim = false;  // this pulse shows as the soft dim
};

// Run in every step's draw, with a screen to draw on or not, so that the count of flashes is the
// same whether or not the frame is shown.
void draw_flash(GameObject& flash, FlashPulse& pulse);

}  // namespace brelvonda
