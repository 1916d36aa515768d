// Filled shapes with anti-aliased edges, in target pixels: rectangles, lines, circles and
// Gouraud-shaded triangle fans. Coverage comes from each pixel centre's distance to the edges.
#pragma once

#include "platform/image.hpp"
#include "platform/raster/blit.hpp"
#include "platform/types.hpp"

namespace rt::raster {

// The area from (x1, y1) to (x2, y2), corners in any order; edge pixels by the area they share.
void fill_rect(Image& dst, double x1, double y1, double x2, double y2, Colour c, double alpha,
               Mode mode);

// A line with butt ends, its colour running from c1 at (x1, y1) to c2 at (x2, y2). A line
// thinner than a pixel is drawn a pixel wide at a matching fraction of the alpha.
void fill_line(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
               Colour c2, double alpha, Mode mode);
namespace plain {
// The same without vector instructions, to the byte; the tests hold the two to each other.
void fill_line(Image& dst, double x1, double y1, double x2, double y2, double width, Colour c1,
               Colour c2, double alpha, Mode mode);
}  // namespace plain

// A disc shading from centre to rim.
void fill_circle(Image& dst, double cx, double cy, double r, Colour centre, Colour rim,
                 double alpha, Mode mode);

struct ShadedVertex {
  double x = 0, y = 0;
  Colour colour = c_white;
  double alpha = 1;
};

// Triangles (0, i, i+1), colour and alpha interpolated between the vertices. Edges that two
// triangles share split their pixels exactly, so only the fan's outline is softened.
void fill_fan(Image& dst, const ShadedVertex* v, int count, Mode mode);

// A particle's streak: a thin diamond centred on (x, y), length long along the direction (ux,
// uy) and thickness across its middle, in colour c, its alpha falling from alpha across the
// middle to 0 at both tips, its outline softened. The pixels of the fan of its four triangles
// (centre, tip, side, tip, side, tip), up to rounding.
void fill_streak(Image& dst, double x, double y, double ux, double uy, double length,
                 double thickness, Colour c, double alpha, Mode mode);
namespace plain {
// The same without vector instructions, to the byte; the tests hold the two to each other.
void fill_streak(Image& dst, double x, double y, double ux, double uy, double length,
                 double thickness, Colour c, double alpha, Mode mode);
}  // namespace plain

}  // namespace rt::raster
