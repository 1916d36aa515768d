/*
 * Replaces a removed piece with fragments that carry its shown frame, and has the hooks show the
 * points.
 */
#include "field/match.hpp"

#include "core/state.hpp"
#include "field/trozo_bola.hpp"

namespace brelvonda {

void debris_burst(rt::World& world, double x, double y, double frame) {
  for (int k = 0; k < 4; ++k)
    world.create<trozo_bola>(x, y).image_index = frame;
}

void remove_for_points(rt::World& world, rt::Instance& piece, double x, double y) {
  // Reads the frame before the piece is destroyed below.
  debris_burst(world, x, y, piece.shown_frame());
  hooks(world).points_popup(world, x, y);
  piece.destroy();
}

}  // namespace brelvonda
