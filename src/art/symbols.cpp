/*
 * Draws each ball symbol, and the two-headed arrow, as a coverage mask computed from signed
 * distances, negative inside the shape. A symbol number picks a formula built from circles,
 * capsules, boxes and polygons, joined or cut in unit coordinates where y grows downwards. One
 * shared helper turns pixels into those coordinates and the distances back into pixels, so the
 * same numbers serve at any positive size. Nothing is kept between calls.
 */
#include "art/symbols.hpp"

#include <cmath>

namespace art {

namespace {

// Every symbol is a distance in a unit space (about -1..1 across); pixel distances follow by
// scaling.
template <class UnitSdf>
Mask unit_mask(int w, int h, Vec centre, float size, UnitSdf sdf) {
  // size must not be zero. With size 20, a pixel 10 to the right of centre becomes u = (0.5, 0);
  // the disc gives 0.5 - 0.62 = -0.12, which scales back to -2.4 pixels.
  const float inv = 1.0f / size;
  // The region handed on reaches 1.15 units from the centre, so new outlines should stay within
  // that.
  return shape_mask(
      w, h, [&](Vec p) { return sdf((p - centre) * inv) * size; }, around(centre, size * 1.15f));
}

std::vector<Vec> spiral_line() {
  std::vector<Vec> v;
  const int n = 40;
  for (int i = 0; i <= n; ++i) {
    const float t = float(i) / float(n);
    const float angle = t * 6.2832f * 1.7f;
    const float r = 0.08f + 0.78f * t;
    v.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return v;
}

}  // namespace

Mask symbol_mask(int k, int w, int h, Vec c, float size) {
  const Vec o{0, 0};
  switch (k) {
    case 0:  // disc
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_circle(u, o, 0.62f); });
    case 1:  // square
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_box(u, o, {0.64f, 0.64f}, 0.12f); });
    case 2: {  // triangle
      const auto v = regular_polygon({0, 0.14f}, 0.98f, 3, 90);
      // Subtracting 0.06 pushes the outline outwards by that much and rounds the corners.
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_polygon(u, v) - 0.06f; });
    }
    case 3: {  // diamond
      const std::vector<Vec> v = {{0, -1.0f}, {0.66f, 0}, {0, 1.0f}, {-0.66f, 0}};
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_polygon(u, v); });
    }
    case 4: {  // star
      const auto v = star_points({0, 0.07f}, 1.02f, 0.45f, 5, 90);
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_polygon(u, v); });
    }
    case 5:  // cross
      return unit_mask(w, h, c, size, [&](Vec u) {
        return sd_union(sd_capsule(u, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.2f),
                        sd_capsule(u, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.2f));
      });
    case 6: {  // heart
      // The side corners at (±0.86, -0.2) lie about 0.44 from the lobe centres, just inside their
      // 0.45 radius, so the polygon joins the lobes without a spike.
      const std::vector<Vec> v = {{-0.86f, -0.2f}, {0, -0.3f}, {0.86f, -0.2f}, {0, 0.9f}};
      return unit_mask(w, h, c, size, [&](Vec u) {
        const float lobes =
            sd_union(sd_circle(u, {-0.44f, -0.34f}, 0.45f), sd_circle(u, {0.44f, -0.34f}, 0.45f));
        return sd_union(lobes, sd_polygon(u, v));
      });
    }
    case 7:  // ring
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_ring(sd_circle(u, o, 0.68f), 0.2f); });
    case 8:  // moon
      return unit_mask(w, h, c, size, [&](Vec u) {
        return sd_cut(sd_circle(u, {-0.08f, 0}, 0.86f), sd_circle(u, {0.36f, -0.22f}, 0.7f));
      });
    case 9: {  // drop
      // The two base corners are about 0.55 from the disc's centre, hidden inside its 0.58 radius;
      // only the tip shows.
      const std::vector<Vec> v = {{0, -1.02f}, {0.5f, 0.08f}, {-0.5f, 0.08f}};
      return unit_mask(w, h, c, size, [&](Vec u) {
        return sd_union(sd_circle(u, {0, 0.3f}, 0.58f), sd_polygon(u, v));
      });
    }
    case 10: {  // hexagon
      const auto v = regular_polygon(o, 0.92f, 6, 90);
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_polygon(u, v); });
    }
    case 11:  // plus
      return unit_mask(w, h, c, size, [&](Vec u) {
        return sd_union(sd_box(u, o, {0.84f, 0.22f}), sd_box(u, o, {0.22f, 0.84f}));
      });
    case 12: {  // arrow
      const std::vector<Vec> v = {{0, -0.96f},     {0.74f, -0.12f}, {0.26f, -0.12f},
                                  {0.26f, 0.88f},  {-0.26f, 0.88f}, {-0.26f, -0.12f},
                                  {-0.74f, -0.12f}};
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_polygon(u, v); });
    }
    case 13: {  // spiral
      const auto v = spiral_line();
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_polyline(u, v, 0.14f); });
    }
    case 14: {  // bolt
      const std::vector<Vec> v = {{0.36f, -1.02f}, {-0.6f, 0.16f}, {-0.02f, 0.16f},
                                  {-0.36f, 1.02f}, {0.6f, -0.18f}, {0.02f, -0.18f}};
      return unit_mask(w, h, c, size, [&](Vec u) { return sd_polygon(u, v); });
    }
    case 15:  // flower
      return unit_mask(w, h, c, size, [&](Vec u) {
        float d = sd_circle(u, o, 0.36f);
        // Neighbouring petal centres are about 0.66 apart, less than two radii (0.72), so the
        // petals overlap.
        for (int i = 0; i < 5; ++i)
          d = sd_union(d, sd_circle(u, polar(o, 0.56f, 90.0f + 72.0f * float(i)), 0.36f));
        // The hole is cut last, since a later union would fill it again.
        return sd_cut(d, sd_circle(u, o, 0.15f));
      });
    case 16: {  // crown
      const std::vector<Vec> v = {{-0.9f, 0.62f}, {-0.9f, -0.4f}, {-0.45f, 0.04f}, {0, -0.68f},
                                  {0.45f, 0.04f}, {0.9f, -0.4f},  {0.9f, 0.62f}};
      return unit_mask(w, h, c, size, [&](Vec u) {
        float d = sd_polygon(u, v);
        d = sd_union(d, sd_circle(u, {-0.9f, -0.52f}, 0.15f));
        d = sd_union(d, sd_circle(u, {0, -0.8f}, 0.15f));
        return sd_union(d, sd_circle(u, {0.9f, -0.52f}, 0.15f));
      });
    }
    case 17:  // note
      return unit_mask(w, h, c, size, [&](Vec u) {
        // Turning the sample point instead of the ellipse tilts the note's head; pivoting on the
        // ellipse's own centre keeps it in place.
        const Vec head = rotate(u, {-0.26f, 0.58f}, 25);
        float d = sd_ellipse(head, {-0.26f, 0.58f}, 0.4f, 0.29f);
        d = sd_union(d, sd_capsule(u, {0.1f, 0.52f}, {0.1f, -0.9f}, 0.11f));
        return sd_union(d, sd_capsule(u, {0.1f, -0.9f}, {0.58f, -0.42f}, 0.13f));
      });
    // Takes 18 and also every number without a case of its own.
    default:  // eye
      return unit_mask(w, h, c, size, [&](Vec u) {
        // Two large circles overlap in a lens 1.28 - 0.78 = 0.5 high either side of the middle and
        // about 1.01 wide each way.
        const float lens =
            sd_intersect(sd_circle(u, {0, 0.78f}, 1.28f), sd_circle(u, {0, -0.78f}, 1.28f));
        // Adding 0.1 shrinks the lens before it is made a ring, drawing the rim's centre line
        // inside the lens edge.
        return sd_union(sd_ring(lens + 0.1f, 0.1f), sd_circle(u, o, 0.3f));
      });
  }
}

Mask double_arrow_mask(int w, int h, Vec c, float size) {
  // One closed outline, mirrored top to bottom; the tips at y = -1 and 1 make it 2 * size tall.
  const std::vector<Vec> v = {{0, -1.0f},      {0.56f, -0.36f}, {0.2f, -0.36f},  {0.2f, 0.36f},
                              {0.56f, 0.36f},  {0, 1.0f},       {-0.56f, 0.36f}, {-0.2f, 0.36f},
                              {-0.2f, -0.36f}, {-0.56f, -0.36f}};
  return unit_mask(w, h, c, size, [&](Vec u) { return sd_polygon(u, v); });
}

}  // namespace art
