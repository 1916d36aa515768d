// Light on shapes: the lit, glossy ball, and the glows and shadows around finished drawings.
#pragma once

#include "art/layer.hpp"
#include "art/shapes.hpp"

namespace art {

struct SphereLook {
  float ambient = 0.38f;   // how much colour the side away from the light keeps
  float specular = 0.9f;   // the sharp highlight
  float gloss = 0.5f;      // the soft window reflection on the upper half
  float bounce = 0.22f;    // light reflected back up onto the lower rim
  float rim_dark = 0.35f;  // darkening towards the edge
  float soft_edge = 0;     // > 0: the edge fades over this many pixels, as if out of focus
};

// A ball of radius r lit from the upper left, painted over the layer.
void draw_sphere(Layer& layer, Vec centre, float r, Rgb base, const SphereLook& look = {});

// The same ball with a colour that varies over it: colour_at(nx, ny) gets the point's place on
// the disc, -1..1 from the centre.
template <class ColourAt>
void draw_sphere_with(Layer& layer, Vec centre, float r, ColourAt colour_at,
                      const SphereLook& look = {});

// A soft shadow of shape, moved by (dx, dy), painted behind the layer's content.
void drop_shadow(Layer& layer, const Mask& shape, float dx, float dy, float sigma, float alpha,
                 Rgb colour = {0, 0, 0});

// A blurred halo of shape added as light (over everything, brightening).
void glow(Layer& layer, const Mask& shape, Rgb colour, float sigma, float strength);

// A soft halo of shape painted behind the layer's content: a glow that shows on any background.
void halo_under(Layer& layer, const Mask& shape, Rgb colour, float sigma, float alpha);

// An outline of the given width around shape, painted behind the layer's content.
void outline_under(Layer& layer, const Mask& shape, float width, Rgb colour, float alpha = 1);

// Internals of draw_sphere_with.
struct SphereLight {
  float lx, ly, lz, hx, hy, hz;
};
SphereLight sphere_light();
Rgb light_sphere_point(Rgb base, float nx, float ny, const SphereLight& l, const SphereLook& look);

template <class ColourAt>
void draw_sphere_with(Layer& layer, Vec centre, float r, ColourAt colour_at,
                      const SphereLook& look) {
  const SphereLight light = sphere_light();
  const float reach = r + 2 + look.soft_edge;
  const int x0 = std::max(0, int(centre.x - reach));
  const int x1 = std::min(layer.width, int(centre.x + reach + 1));
  const int y0 = std::max(0, int(centre.y - reach));
  const int y1 = std::min(layer.height, int(centre.y + reach + 1));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Vec p{float(x) + 0.5f, float(y) + 0.5f};
      const float d = sd_circle(p, centre, r);
      const float k =
          look.soft_edge > 0 ? std::clamp(0.5f - d / look.soft_edge, 0.0f, 1.0f) : coverage(d);
      if (k <= 0) continue;
      const float nx = (p.x - centre.x) / r, ny = (p.y - centre.y) / r;
      const Rgb c = light_sphere_point(colour_at(nx, ny), nx, ny, light, look);
      Rgba& dst = layer.at(x, y);
      dst = over(premultiply(c, k), dst);
    }
}

}  // namespace art
