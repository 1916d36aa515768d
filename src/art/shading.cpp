/*
 * Lights a ball point by point and lays soft shadows, glows and outlines around shapes. The ball's
 * colour is built in layers: ambient and diffuse light first, then the bounce, the dark rim, the
 * window reflection and the highlight, so the last two stay bright over the darkened rim. The
 * other effects derive a new mask from the shape and leave the shape itself unchanged.
 */
#include "art/shading.hpp"

#include <cmath>

#include "art/mask_ops.hpp"

namespace art {

namespace {
float smoothstep(float a, float b, float x) {
  // The edges may be given in falling order, which turns the ramp round: from 1.0 to 0.55, x = 1
  // gives 0 and x = 0.55 gives 1. They must differ.
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

SphereLight sphere_light() {
  // Light from the upper left and in front; the viewer looks along z.
  SphereLight l{-0.45f, -0.62f, 0.64f, 0, 0, 0};
  // Adding the view direction (0, 0, 1) to the light and normalising gives the half vector,
  // against which the highlight is measured.
  const float n = std::sqrt(l.lx * l.lx + l.ly * l.ly + (l.lz + 1) * (l.lz + 1));
  l.hx = l.lx / n;
  l.hy = l.ly / n;
  l.hz = (l.lz + 1) / n;
  return l;
}

Rgb light_sphere_point(Rgb base, float nx, float ny, const SphereLight& l, const SphereLook& look) {
  // Soft edge pixels can lie just outside the unit disc; the cap keeps the square root below from
  // going negative.
  const float d2 = std::min(1.0f, nx * nx + ny * ny);
  const float nz = std::sqrt(1 - d2);
  const float diffuse = std::max(0.0f, nx * l.lx + ny * l.ly + nz * l.lz);
  Rgb c = base * (look.ambient + (1.05f - look.ambient) * diffuse);
  c = c + lighter(base, 0.45f) *
              (look.bounce * smoothstep(0.55f, 0.95f, ny) * smoothstep(0.5f, 1.0f, d2));
  c = c * (1 - look.rim_dark * smoothstep(0.75f, 1.0f, std::sqrt(d2)));
  // The window reflection: a soft cap on the upper half, brighter at its top.
  const float gx = nx / 0.62f, gy = (ny + 0.47f) / 0.36f;
  const float g = gx * gx + gy * gy;
  if (g < 1)
    c = mix(c, {1, 1, 1}, look.gloss * smoothstep(1.0f, 0.55f, g) * smoothstep(0.35f, -0.8f, gy));
  // The highlight falls off as the 70th power of its angle's cosine (by squaring, for speed).
  const float h1 = std::max(0.0f, nx * l.hx + ny * l.hy + nz * l.hz);
  const float h2 = h1 * h1, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8, h32 = h16 * h16;
  const float shine = h32 * h32 * h4 * h2;
  return mix(c, {1, 1, 1}, std::min(1.0f, look.specular * shine));
}

void draw_sphere(Layer& layer, Vec centre, float r, Rgb base, const SphereLook& look) {
  draw_sphere_with(
      layer, centre, r, [base](float, float) { return base; }, look);
}

void drop_shadow(Layer& layer, const Mask& shape, float dx, float dy, float sigma, float alpha,
                 Rgb colour) {
  // The offset is rounded to whole pixels, so 1.4 moves the shadow by 1.
  Mask s = blurred(shifted(shape, int(std::lround(dx)), int(std::lround(dy))), sigma);
  paint_under(layer, s, colour, alpha);
}

void glow(Layer& layer, const Mask& shape, Rgb colour, float sigma, float strength) {
  add_light(layer, blurred(shape, sigma), colour, strength);
}

void halo_under(Layer& layer, const Mask& shape, Rgb colour, float sigma, float alpha) {
  Mask m = blurred(shape, sigma);
  // Blurring thins the coverage, so it is boosted and capped: 0.625 and above become fully opaque.
  for (float& v : m.a)
    v = std::min(1.0f, v * 1.6f);
  paint_under(layer, m, colour, alpha);
}

void outline_under(Layer& layer, const Mask& shape, float width, Rgb colour, float alpha) {
  paint_under(layer, grown(shape, width), colour, alpha);
}

}  // namespace art
