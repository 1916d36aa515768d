// The multi-lightning's electric bolts: a jagged chain of glowing segments between two points, and
// the soft-edged line that makes each segment's core.
#pragma once

#include "platform/canvas.hpp"
#include "platform/random.hpp"

namespace brelvonda {

// Draws one bolt from (x1, y1) to (x2, y2) in the current colour; returns the bend points placed.
// It draws the same random numbers whether or not the canvas has a target, so that a game
// replays alike with and without screenshots.
int lightning_bolt(rt::Canvas& canvas, rt::Random& random, double x1, double y1, double x2,
                   double y2, double step_min, double step_max, double offset_min,
                   double offset_max);

// A line of the given width whose centre line has the alpha and whose sides fade to nothing.
void glow_line(rt::Canvas& canvas, double x1, double y1, double x2, double y2, double width,
               double alpha);

}  // namespace brelvonda
