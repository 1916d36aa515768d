#!/usr/bin/env python3
"""subset_font.py IN.ttf OUT.ttf FIRST LAST: the font with the outlines of the characters
FIRST..LAST only (and the glyphs their outlines are made of), for embedding in the game.

Every glyph keeps its number, its metrics and its kerning, so the characters kept render to the
same pixels as with the whole font; the others have no outline. Only the tables the game's
TrueType reader uses are kept (cmap, glyf, head, hhea, hmtx, kern, GPOS, loca, maxp)."""
import struct
import sys

src_path, out_path, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = open(src_path, "rb").read()

tables = {}
for i in range(struct.unpack(">H", data[4:6])[0]):
    tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
    tables[tag.decode("latin-1")] = data[offset:offset + length]


def glyph_of(cmap, code):
    """The glyph of a code point in the Windows Unicode (3, 1) format-4 subtable, or 0."""
    for k in range(struct.unpack(">H", cmap[2:4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * k:12 + 8 * k])
        if (platform, encoding) != (3, 1) or struct.unpack(">H", cmap[offset:offset + 2])[0] != 4:
            continue
        t = cmap[offset:]
        segs = struct.unpack(">H", t[6:8])[0] // 2
        ends = struct.unpack(f">{segs}H", t[14:14 + 2 * segs])
        base = 16 + 2 * segs
        starts = struct.unpack(f">{segs}H", t[base:base + 2 * segs])
        deltas = struct.unpack(f">{segs}h", t[base + 2 * segs:base + 4 * segs])
        range_at = base + 4 * segs
        ranges = struct.unpack(f">{segs}H", t[range_at:range_at + 2 * segs])
        for s in range(segs):
            if starts[s] <= code <= ends[s]:
                if ranges[s] == 0:
                    return (code + deltas[s]) & 0xFFFF
                at = range_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                g = struct.unpack(">H", t[at:at + 2])[0]
                return (g + deltas[s]) & 0xFFFF if g else 0
        return 0
    sys.exit("subset_font: the font has no Windows Unicode character map")


head = bytearray(tables["head"])
glyph_count = struct.unpack(">H", tables["maxp"][4:6])[0]
long_loca = struct.unpack(">h", head[50:52])[0] == 1
loca = tables["loca"]
if long_loca:
    offsets = struct.unpack(f">{glyph_count + 1}I", loca[:4 * (glyph_count + 1)])
else:
    offsets = [2 * v for v in struct.unpack(f">{glyph_count + 1}H", loca[:2 * (glyph_count + 1)])]
glyf = tables["glyf"]


def outline(g):
    return glyf[offsets[g]:offsets[g + 1]]


def components(g):
    """The glyphs a composite glyph is made of."""
    o = outline(g)
    if len(o) < 10 or struct.unpack(">h", o[:2])[0] >= 0:
        return []
    out, at = [], 10
    while True:
        flags, part = struct.unpack(">HH", o[at:at + 4])
        out.append(part)
        at += 4 + (4 if flags & 1 else 2)  # arguments are words or bytes
        at += 8 if flags & 0x80 else 4 if flags & 0x40 else 2 if flags & 0x08 else 0
        if not flags & 0x20:
            return out


kept, todo = set(), [0] + [glyph_of(tables["cmap"], c) for c in range(first, last + 1)]
while todo:
    g = todo.pop()
    if g in kept or g >= glyph_count:
        continue
    kept.add(g)
    todo.extend(components(g))

new_glyf, new_offsets = bytearray(), []
for g in range(glyph_count):
    new_offsets.append(len(new_glyf))
    if g in kept:
        new_glyf += outline(g)
        new_glyf += b"\0" * (-len(new_glyf) % 4)
new_offsets.append(len(new_glyf))
struct.pack_into(">h", head, 50, 1)  # long offsets
struct.pack_into(">I", head, 8, 0)  # checksum adjustment, set below
out_tables = {name: tables[name] for name in ("cmap", "hhea", "hmtx", "kern", "GPOS", "maxp")
              if name in tables}
out_tables.update({"glyf": bytes(new_glyf), "head": bytes(head),
                   "loca": struct.pack(f">{glyph_count + 1}I", *new_offsets)})


def checksum(b):
    b = b + b"\0" * (-len(b) % 4)
    return sum(struct.unpack(f">{len(b) // 4}I", b)) & 0xFFFFFFFF


names = sorted(out_tables)
count = len(names)
power = 1 << (count.bit_length() - 1)
header = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1,
                     count * 16 - power * 16)
directory, body = b"", b""
at = 12 + 16 * count
for name in names:
    t = out_tables[name]
    directory += struct.pack(">4sIII", name.encode("latin-1"), checksum(t), at + len(body), len(t))
    body += t + b"\0" * (-len(t) % 4)
font = bytearray(header + directory + body)
head_at = 12 + 16 * count + sum(len(out_tables[n]) + (-len(out_tables[n]) % 4)
                                for n in names[:names.index("head")])
struct.pack_into(">I", font, head_at + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
open(out_path, "wb").write(font)
