#!/usr/bin/env python3
"""The desktop's icons, drawn from the game's icon (src/platform/frontend/icon.json) as the
page's are (src/platform/web/site/icon.mjs), with the rounded corners of the page's icon.svg:

    make_icons.py RECIPE OUT_DIR NAME SIZE...   OUT_DIR/SIZExSIZE/apps/NAME.png for each size
    make_icons.py RECIPE --rgba SIZE            the square icon's RGBA bytes on stdout, drawn
                                                as the page draws its own (for the test that
                                                both are one picture)
"""
import json
import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # each pixel is the average of 4 x 4 samples, so every edge is smooth
CORNER = 12 / 64  # icon.svg's rx, as a part of the side


def mix(a, b, t):
    return [v + (w - v) * t for v, w in zip(a, b)]


def shade(ball, u, v):
    """The ball's colour at (u, v), its own coordinates in -1..1: lit from the upper left."""
    d = min(1.0, math.hypot(u + 0.35, v + 0.4) / 1.35)
    light, middle, dark = ball["colours"]
    return mix(light, middle, d / 0.4) if d < 0.4 else mix(middle, dark, (d - 0.4) / 0.6)


def inside_corners(px, py, corner):
    """Whether (px, py), in parts of the side, is inside the square with rounded corners."""
    cx = min(max(px, corner), 1 - corner)
    cy = min(max(py, corner), 1 - corner)
    return (px - cx) ** 2 + (py - cy) ** 2 <= corner * corner


def draw(recipe, size, corner):
    """RGBA bytes of the icon at size x size; outside the rounded corners is transparent."""
    out = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = (x + (sx + 0.5) / SAMPLES) / size
                    py = (y + (sy + 0.5) / SAMPLES) / size
                    if corner > 0 and not inside_corners(px, py, corner):
                        continue
                    colour = recipe["background"]
                    for ball in recipe["balls"]:
                        u = (px - ball["x"]) / ball["r"]
                        v = (py - ball["y"]) / ball["r"]
                        if u * u + v * v <= 1:
                            colour = shade(ball, u, v)
                    total = [t + c for t, c in zip(total, colour)]
                    covered += 1
            at = (y * size + x) * 4
            if covered:
                for i in range(3):
                    out[at + i] = math.floor(total[i] / covered + 0.5)
            out[at + 3] = math.floor(255 * covered / (SAMPLES * SAMPLES) + 0.5)
    return bytes(out)


def png(size, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = b"".join(b"\0" + rgba[y * size * 4:(y + 1) * size * 4] for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def main(args):
    if len(args) == 3 and args[1] == "--rgba":
        with open(args[0], encoding="utf-8") as f:
            recipe = json.load(f)
        sys.stdout.buffer.write(draw(recipe, int(args[2]), 0))
        return 0
    if len(args) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    recipe_file, out_dir, name, *sizes = args
    with open(recipe_file, encoding="utf-8") as f:
        recipe = json.load(f)
    for size in map(int, sizes):
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"{name}.png"), "wb") as f:
            f.write(png(size, draw(recipe, size, CORNER)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
