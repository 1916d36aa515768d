// The app icon, drawn at any size: three shaded balls (red, yellow, blue) on slate, as
// src/platform/frontend/icon.json sets them (the desktop's icons are drawn from it too). The
// square is filled to its edges and the balls keep inside the middle four fifths, so the icon
// also serves where the system cuts it to a circle or a rounded square.
import { readFileSync } from "node:fs";

const { background, balls } = JSON.parse(
  readFileSync(new URL("../../frontend/icon.json", import.meta.url), "utf8"));

function mix(a, b, t) {
  return a.map((v, i) => v + (b[i] - v) * t);
}

// The ball's colour at (u, v), its own coordinates in -1..1: lit from the upper left.
function shade(ball, u, v) {
  const d = Math.min(1, Math.hypot(u + 0.35, v + 0.4) / 1.35);
  const [light, middle, dark] = ball.colours;
  return d < 0.4 ? mix(light, middle, d / 0.4) : mix(middle, dark, (d - 0.4) / 0.6);
}

// RGBA bytes, each pixel the average of 4 x 4 samples, so every edge is smooth.
export function drawIcon(size) {
  const out = new Uint8Array(size * size * 4);
  const n = 4;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      let sum = [0, 0, 0];
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const px = (x + (sx + 0.5) / n) / size;
          const py = (y + (sy + 0.5) / n) / size;
          let colour = background;
          for (const b of balls) {
            const u = (px - b.x) / b.r;
            const v = (py - b.y) / b.r;
            if (u * u + v * v <= 1) colour = shade(b, u, v);
          }
          sum = sum.map((s, i) => s + colour[i]);
        }
      }
      const at = (y * size + x) * 4;
      for (let i = 0; i < 3; i++) out[at + i] = Math.round(sum[i] / (n * n));
      out[at + 3] = 255;
    }
  }
  return out;
}
