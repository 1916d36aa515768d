#!/usr/bin/env python3
"""The level report: the bots play every level in both modes, many seeds each, in parallel.

    tools/level_report.py [--binary build/brelvonda] [--seeds 20] [--jobs N] [--levels 1-50]
                          [--csv FILE] [--before FILE] [--markdown docs/levels.md]
                          [--svg docs/level-curve.svg]

Each game is one `brelvonda --bot STRENGTH --start room_nivel_N --mode M --seed S`; its result
line goes into the CSV. The Markdown table replaces the part of docs/levels.md between the report
markers; the SVG plots the win rates per level (with --before, the earlier curve dashed beside it).
With --replace only the levels asked for are played again: their games take the place of theirs in
the CSV, and the report is written from the whole of it, saying what was played again.
Only the standard library is used.
"""
import argparse
import concurrent.futures
import csv
import os
import re
import statistics
import subprocess
import sys
import time

MODES = ("arcade", "relax")
STRENGTHS = ("good", "casual")
BEGIN = "<!-- level report begins: made by tools/level_report.py -->"
END = "<!-- level report ends -->"
FIELDS = ("level", "mode", "strength", "seed", "won", "steps", "score", "ended", "shots",
          "checked", "mismatches", "no_move", "stuck")


def play(binary, level, mode, strength, seed):
    cmd = [binary, "--bot", strength, "--start", f"room_nivel_{level}", "--mode", mode,
           "--seed", str(seed), "--mute", "--no-ads"]
    out = subprocess.run(cmd, capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: exit {out.returncode}: {out.stderr.strip()}")
    line = out.stdout.strip().splitlines()[-1]
    values = dict(re.findall(r"(\w+)=(\S+)", line))
    row = {"level": level, "mode": mode, "strength": strength, "seed": seed,
           "won": int(line.startswith("win"))}
    for k in FIELDS[5:]:
        row[k] = values[k] if k == "ended" else (values[k] if k == "score" else int(values[k]))
    return row


def read_csv(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k in ("level", "seed", "won", "steps", "shots", "checked", "mismatches", "no_move",
                  "stuck"):
            r[k] = int(r[k])
    return rows


def fixed_rows(rooms, level):
    """The lowest starting row of the pieces that never leave the field, or None."""
    lowest = None
    row = 0
    with open(os.path.join(rooms, f"room_nivel_{level}.txt")) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#") or line.startswith("colours"):
                continue
            cells = [c.split("=")[0] for c in line.split()]
            if any(c in ("R", "W", "w", "L", "D") for c in cells):
                lowest = row
            row += 1
    return lowest


def summarise(rows):
    groups = {}
    for r in rows:
        groups.setdefault((r["level"], r["mode"], r["strength"]), []).append(r)
    out = {}
    for key, games in groups.items():
        wins = [g for g in games if g["won"]]
        losses = {}
        for g in games:
            if not g["won"]:
                losses[g["ended"]] = losses.get(g["ended"], 0) + 1
        out[key] = {
            "games": len(games),
            "rate": 100.0 * len(wins) / len(games),
            "median": statistics.median(g["steps"] / 60 for g in wins) if wins else None,
            "losses": losses,
            "mismatches": sum(g["mismatches"] for g in games),
            "checked": sum(g["checked"] for g in games),
            "no_move": max(g["no_move"] for g in games) / 60,
            "stuck": max(g["stuck"] for g in games) / 60,
        }
    return out


def loss_text(losses):
    return ", ".join(f"{k} {v}" for k, v in sorted(losses.items(), key=lambda kv: -kv[1])) or "-"


def curve_tables(summary, before, levels):
    """The arcade curve before and now, 25 levels a table."""
    lines = []
    for first in range(0, len(levels), 25):
        part = levels[first:first + 25]
        lines += ["", "| level | " + " | ".join(str(n) for n in part) + " |",
                  "|---" * (len(part) + 1) + "|"]
        for strength, name in (("good", "careful"), ("casual", "casual")):
            for when, rates in (("before", before), ("now", summary)):
                cells = [f"{rates[(n, 'arcade', strength)]['rate']:.0f}"
                         if (n, "arcade", strength) in rates else "-" for n in part]
                lines.append(f"| {name}, {when} | " + " | ".join(cells) + " |")
    return lines


def markdown(summary, levels, rooms, made, before=None):
    lines = [BEGIN, "", made, "",
             "Win rates in percent; median time to win in seconds of play; losses of the good bot "
             "by what reached the bottom line and what brought it there; the deadline is the time "
             "at which the lowest rock, wormhole end or laser base reaches the bottom line (13 - "
             "row pushes of 20 s in arcade); no move: the longest stretch, in seconds, in the "
             "good bot's games with no column to collect from.", "",
             "| level | good arcade | median s | good relax | median s | casual arcade | "
             "casual relax | good arcade losses | deadline s | no move s |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for n in levels:
        def cell(mode, strength, what):
            s = summary.get((n, mode, strength))
            if not s:
                return "-"
            if what == "rate":
                return f"{s['rate']:.0f}"
            return f"{s['median']:.0f}" if s["median"] is not None else "-"
        fixed = fixed_rows(rooms, n)
        deadline = f"{(13 - fixed) * 20}" if fixed is not None else "-"
        ga = summary.get((n, "arcade", "good"), {})
        no_move = max(summary.get((n, m, "good"), {}).get("no_move", 0) for m in MODES)
        lines.append(f"| {n} | {cell('arcade', 'good', 'rate')} | {cell('arcade', 'good', 'm')} "
                     f"| {cell('relax', 'good', 'rate')} | {cell('relax', 'good', 'm')} "
                     f"| {cell('arcade', 'casual', 'rate')} | {cell('relax', 'casual', 'rate')} "
                     f"| {loss_text(ga.get('losses', {}))} | {deadline} | {no_move:.1f} |")
    checked = sum(s["checked"] for s in summary.values())
    mism = sum(s["mismatches"] for s in summary.values())
    lines += ["", f"The bots' rules were checked against the game after {checked} shots; "
              f"{mism} left the field other than predicted."]
    if before:
        lines += ["", "Arcade win rates in percent, before (the --before games) and now:"]
        lines += curve_tables(summary, before, levels)
    lines += ["", END]
    return "\n".join(lines)


def svg(summary, levels, before=None):
    w, h, left, right, top, bottom = 760, 360, 50, 150, 20, 40
    pw, ph = w - left - right, h - top - bottom
    x = lambda n: left + pw * (n - 1) / max(1, 49)
    y = lambda rate: top + ph * (1 - rate / 100)
    colours = {("arcade", "good"): "#1f5fbf", ("relax", "good"): "#3fa0e0",
               ("arcade", "casual"): "#c0392b", ("relax", "casual"): "#e6955a"}
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
             f'font-family="sans-serif" font-size="11">',
             f'<rect width="{w}" height="{h}" fill="white"/>']
    for rate in range(0, 101, 20):
        parts.append(f'<line x1="{left}" y1="{y(rate)}" x2="{left + pw}" y2="{y(rate)}" '
                     f'stroke="#ddd"/><text x="{left - 6}" y="{y(rate) + 4}" '
                     f'text-anchor="end">{rate}%</text>')
    for n in range(1, 51):
        if n == 1 or n % 5 == 0:
            parts.append(f'<text x="{x(n)}" y="{top + ph + 16}" text-anchor="middle">{n}</text>')
    parts.append(f'<text x="{left + pw / 2}" y="{h - 6}" text-anchor="middle">level</text>')

    def curve(data, key, dashed):
        pts = [(n, data[(n,) + key]["rate"]) for n in levels if (n,) + key in data]
        if not pts:
            return
        path = " ".join(f"{x(n):.1f},{y(r):.1f}" for n, r in pts)
        dash = ' stroke-dasharray="4 3" stroke-opacity="0.6"' if dashed else ""
        parts.append(f'<polyline fill="none" stroke="{colours[key]}" stroke-width="1.6"{dash} '
                     f'points="{path}"/>')

    legend_y = top + 10
    for key in colours:
        if before:
            curve(before, key, True)
        curve(summary, key, False)
        parts.append(f'<line x1="{left + pw + 10}" y1="{legend_y}" x2="{left + pw + 30}" '
                     f'y2="{legend_y}" stroke="{colours[key]}" stroke-width="2"/>'
                     f'<text x="{left + pw + 35}" y="{legend_y + 4}">{key[1]} {key[0]}</text>')
        legend_y += 16
    if before:
        parts.append(f'<text x="{left + pw + 10}" y="{legend_y + 4}">dashed: before tuning</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def level_list(text):
    """"1-50", "18", or a list of those: "6-8,18,20"."""
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return sorted(set(out))


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--binary", default=os.path.join(here, "build", "brelvonda"))
    p.add_argument("--seeds", type=int, default=20)
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    p.add_argument("--levels", default="1-50")
    p.add_argument("--strengths", default="good,casual")
    p.add_argument("--csv", default=os.path.join(here, "docs", "level-report.csv"))
    p.add_argument("--before", help="an earlier CSV, drawn dashed in the plot")
    p.add_argument("--markdown", default=os.path.join(here, "docs", "levels.md"))
    p.add_argument("--svg", default=os.path.join(here, "docs", "level-curve.svg"))
    p.add_argument("--from-csv", action="store_true", help="write the report from --csv only, keeping what it says made the games")
    p.add_argument("--replace", action="store_true",
                   help="play --levels again and put their games in place of theirs in --csv")
    p.add_argument("--modes", default=",".join(MODES))
    p.add_argument("--rooms", default=os.path.join(here, "rooms"),
                   help="the room files the games were played with, for the deadlines")
    a = p.parse_args()
    levels = level_list(a.levels)
    command = "tools/level_report.py " + " ".join(sys.argv[1:])
    start = time.time()
    if a.from_csv:
        rows = read_csv(a.csv)
    else:
        games = [(n, m, s, seed) for n in levels for m in a.modes.split(",")
                 for s in a.strengths.split(",")
                 for seed in range(1, a.seeds + 1)]
        rows = []
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for r in pool.map(lambda g: play(a.binary, *g), games):
                rows.append(r)
        if a.replace:
            played = {(n, m, s) for n, m, s, _ in games}
            rows += [r for r in read_csv(a.csv)
                     if (r["level"], r["mode"], r["strength"]) not in played]
            # The order of a whole run: level, mode, strength, seed.
            rows.sort(key=lambda r: (r["level"], MODES.index(r["mode"]),
                                     STRENGTHS.index(r["strength"]), r["seed"]))
            levels = sorted({r["level"] for r in rows})
        with open(a.csv, "w", newline="") as f:
            out = csv.DictWriter(f, FIELDS)
            out.writeheader()
            out.writerows(rows)
    seconds = time.time() - start
    summary = summarise(rows)
    before = summarise(read_csv(a.before)) if a.before else None
    with open(a.svg, "w") as f:
        f.write(svg(summary, levels, before))
    with open(a.markdown) as f:
        doc = f.read()
    made = f"Made by `{command}` in {seconds:.0f} s."
    # What made the games already in the CSV stays said.
    earlier = re.search(r"^Made by .*$", doc[doc.find(BEGIN):], re.M) if BEGIN in doc else None
    if a.from_csv and earlier:
        made = earlier.group(0)
    elif a.replace:
        made = (earlier.group(0).rstrip(".") + "; then " if earlier else "") + \
            f"`{command}` played {a.levels} again in {seconds:.0f} s, its games in place of theirs."
    table = markdown(summary, levels, a.rooms, made, before)
    if BEGIN in doc and END in doc:
        doc = doc[:doc.index(BEGIN)] + table + doc[doc.index(END) + len(END):]
    else:
        doc = doc.rstrip("\n") + "\n\n## Measured by the bots\n\n" + table + "\n"
    with open(a.markdown, "w") as f:
        f.write(doc)
    for n in levels:
        rates = [f"{k[2]} {k[1]} {v['rate']:3.0f}%" for k, v in sorted(summary.items()) if k[0] == n]
        print(f"level {n:2}: " + "  ".join(rates) + "  " +
              loss_text(summary.get((n, "arcade", "good"), {}).get("losses", {})))
    print(f"{len(rows)} games in {seconds:.0f} s; {a.markdown}, {a.svg}, {a.csv}")


if __name__ == "__main__":
    main()
