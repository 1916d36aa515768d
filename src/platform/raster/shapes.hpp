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

}  // namespace rt::raster
