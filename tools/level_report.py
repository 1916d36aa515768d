#!/usr/bin/env python3
"""The level report: a panel of players plays every level in both modes, many seeds each.

    tools/level_report.py [--binary build/brelvonda] [--seeds 20 | --seeds good=100,casual=50]
                          [--first-seed 1] [--jobs N] [--levels 1-50] [--players LIST]
                          [--layouts DIR] [--csv FILE] [--before FILE] [--markdown docs/levels.md]
                          [--svg docs/level-curve.svg] [--quick]

Each game is one `brelvonda --bot PLAYER --start room_nivel_N --mode M --seed S` (with --layouts,
`--layout DIR/room_nivel_N.txt` for the levels that have a file there: a layout on trial); its
result line goes into the CSV. The Markdown table replaces the part of docs/levels.md between the
report markers; the SVG plots the win rates per level, a curve per player and mode (with --before,
the earlier curves dashed beside them). With --replace only the levels asked for are played
again: their games take the place of theirs in the CSV, and the report is written from the whole
of it, saying what was played again. --quick plays the panel on a few levels with two seeds into
a scratch folder and fails when a game fails or a player's rules disagreed with the game.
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
import tempfile
import time

MODES = ("arcade", "relax")
# The panel, in the order of the table: the careful player first, the casual one last.
PLAYERS = ("good", "greedy", "hurried", "casual")
NAMES = {"good": "careful", "greedy": "greedy", "hurried": "hurried", "casual": "casual"}
COLOURS = {"good": "#1f5fbf", "greedy": "#2e8b3e", "hurried": "#8e44ad", "casual": "#c0392b"}
BEGIN = "<!-- level report begins: made by tools/level_report.py -->"
END = "<!-- level report ends -->"
FIELDS = ("level", "mode", "strength", "seed", "won", "steps", "score", "ended", "shots",
          "checked", "mismatches", "no_move", "stuck")
STEPS_PER_SECOND = 60
# A wait with no column to collect from longer than this is one a player notices.
LONG_WAIT = 5 * STEPS_PER_SECOND


def play(binary, layouts, level, mode, strength, seed):
    cmd = [binary, "--bot", strength, "--start", f"room_nivel_{level}", "--mode", mode,
           "--seed", str(seed), "--mute", "--no-ads"]
    if layouts and os.path.exists(os.path.join(layouts, f"room_nivel_{level}.txt")):
        cmd += ["--layout", os.path.join(layouts, f"room_nivel_{level}.txt")]
    out = subprocess.run(cmd, capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: exit {out.returncode}: {out.stderr.strip()}")
    line = out.stdout.strip().splitlines()[-1]
    values = dict(re.findall(r"(\w+)=(\S+)", line))
    row = {"level": level, "mode": mode, "strength": strength, "seed": seed,
           "won": int(line.startswith("win"))}
    for k in FIELDS[5:]:
        row[k] = values[k] if k in ("ended", "score") else int(values[k])
    return row


def read_csv(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k in ("level", "seed", "won", "steps", "shots", "checked", "mismatches", "no_move",
                  "stuck"):
            r[k] = int(r[k])
    return rows


def read_level_table(here):
    """Colours and target of each level, from the game's level table."""
    path = os.path.join(here, "src", "core", "level_table.cpp")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        text = f.read()
    rows = re.findall(r"\{(\d+), (\d+), (\d+)\}", text)
    return {n + 1: (int(hi) - int(lo) + 1, int(target)) for n, (lo, hi, target) in enumerate(rows)}


def fixed_rows(path):
    """The lowest starting row of the pieces that never leave the field, or None."""
    if not os.path.exists(path):
        return None
    lowest = None
    row = 0
    with open(path) as f:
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
            "median": statistics.median(g["steps"] / STEPS_PER_SECOND for g in wins)
            if wins else None,
            "losses": losses,
            "mismatches": sum(g["mismatches"] for g in games),
            "checked": sum(g["checked"] for g in games),
            "no_move": max(g["no_move"] for g in games) / STEPS_PER_SECOND,
            "long_waits": sum(g["no_move"] > LONG_WAIT for g in games),
        }
    return out


def rate(summary, n, mode, player):
    s = summary.get((n, mode, player))
    return s["rate"] if s else None


def cell(value, digits=0):
    return "-" if value is None else f"{value:.{digits}f}"


def loss_text(losses):
    return ", ".join(f"{k} {v}" for k, v in sorted(losses.items(), key=lambda kv: -kv[1])) or "-"


def players_in(summary):
    seen = {k[2] for k in summary}
    return [p for p in PLAYERS if p in seen] + sorted(seen - set(PLAYERS))


def hardest_for(summary, n, players):
    """The player this level is hardest for: the one whose win rate here falls furthest below
    its own median over the levels, both modes together."""
    best = None
    for p in players:
        here = [rate(summary, n, m, p) for m in MODES]
        here = [r for r in here if r is not None]
        if not here:
            continue
        overall = [s["rate"] for k, s in summary.items() if k[2] == p]
        gap = statistics.mean(here) - statistics.median(overall)
        if best is None or gap < best[1]:
            best = (p, gap)
    # A level every player wins at least as often as usual is hard for none of them.
    return best if best and best[1] < 0 else None


def correlation(xs, ys):
    if len(xs) < 3:
        return None
    mx, my = statistics.mean(xs), statistics.mean(ys)
    sx = sum((x - mx) ** 2 for x in xs) ** 0.5
    sy = sum((y - my) ** 2 for y in ys) ** 0.5
    if not sx or not sy:
        return None
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / (sx * sy)


def goals(summary, levels, table):
    """The curve asked of every player, level by level: the misses, one line each."""
    misses = []
    have = lambda p: any(k[2] == p for k in summary)

    def at_least(p, mode, ns, floor):
        for n in ns:
            r = rate(summary, n, mode, p)
            if r is not None and r < floor:
                misses.append(f"{NAMES[p]} {mode} {n}: {r:.0f}% < {floor}%")

    def at_most(p, mode, ns, ceiling):
        for n in ns:
            r = rate(summary, n, mode, p)
            if r is not None and r > ceiling:
                misses.append(f"{NAMES[p]} {mode} {n}: {r:.0f}% > {ceiling}%")

    for p in ("good", "greedy"):
        if not have(p):
            continue
        for mode in MODES:
            at_least(p, mode, [1], 95)
            at_most(p, mode, [50], 60)
            at_least(p, mode, [50], 25)
            for n in levels:
                here, left, right = (rate(summary, k, mode, p) for k in (n, n - 1, n + 1))
                if here is None or left is None or right is None:
                    continue
                if here < min(left, right) - 25:
                    misses.append(f"{NAMES[p]} {mode} {n}: {here:.0f}%, more than 25 points "
                                  f"under its neighbours ({left:.0f}, {right:.0f})")
    if have("hurried"):
        for mode in MODES:
            at_least("hurried", mode, range(1, 6), 90)
            at_least("hurried", mode, range(1, 41), 20)
    if have("casual"):
        for mode in MODES:
            at_least("casual", mode, [1], 90)
            at_least("casual", mode, range(1, 6), 60)
        at_least("casual", "relax", range(11, 51), 5)
    for p in players_in(summary):
        for n in levels:
            a, r = rate(summary, n, "arcade", p), rate(summary, n, "relax", p)
            # One game in twenty is the noise of a hundred seeds; less than that is not harder.
            games = (summary.get((n, "relax", p)) or {}).get("games", 0)
            if a is not None and r is not None and games and r < a - 100.0 * 2 / games - 5:
                misses.append(f"{NAMES.get(p, p)} {n}: relax {r:.0f}% under arcade {a:.0f}%")
        games = sum(s["games"] for k, s in summary.items() if k[2] == p)
        long_waits = sum(s["long_waits"] for k, s in summary.items() if k[2] == p)
        if games and long_waits * 1000 > games:
            misses.append(f"{NAMES.get(p, p)}: {long_waits} of {games} games waited more than "
                          f"{LONG_WAIT // STEPS_PER_SECOND} s with no column to collect from")
    return misses


def drivers(summary, table, players):
    """How the losses from level 18 on follow the targets and the colour counts."""
    lines = []
    for p in players:
        ns = [n for n in range(18, 51) if n in table and rate(summary, n, "arcade", p) is not None]
        losses = [100 - rate(summary, n, "arcade", p) for n in ns]
        by_target = correlation([table[n][1] for n in ns], losses)
        by_colours = correlation([table[n][0] for n in ns], losses)
        if by_target is None or by_colours is None:
            continue
        lines.append(f"| {NAMES.get(p, p)} | {by_target:+.2f} | {by_colours:+.2f} |")
    if not lines:
        return []
    return ["", "How the arcade losses of levels 18 to 50 follow the level table (correlation "
            "over the levels, -1 to +1):", "", "| player | with the target | with the colours |",
            "|---|---|---|"] + lines


def curve_tables(summary, before, levels, players):
    """The arcade curve of each player before and now, 25 levels a table."""
    lines = []
    for first in range(0, len(levels), 25):
        part = levels[first:first + 25]
        lines += ["", "| level | " + " | ".join(str(n) for n in part) + " |",
                  "|---" * (len(part) + 1) + "|"]
        for p in players:
            for when, rates in (("before", before), ("now", summary)):
                cells = [cell(rate(rates, n, "arcade", p)) for n in part]
                lines.append(f"| {NAMES.get(p, p)}, {when} | " + " | ".join(cells) + " |")
    return lines


def markdown(summary, levels, rooms, layouts, table, made, before=None):
    players = players_in(summary)
    head = ["level", "colours", "target"]
    for p in players:
        head += [f"{NAMES.get(p, p)} arcade", "relax"]
    head += ["median s (careful, arcade)", "deadline s", "hardest for", "how it lost it",
             "longest wait s"]
    counts = ", ".join(
        f"{NAMES.get(p, p)} {max(s['games'] for k, s in summary.items() if k[2] == p)}"
        for p in players)
    lines = [BEGIN, "", made, "",
             f"Win rates in percent over the seeds (games a level and mode: {counts}); the median "
             "time to win of the careful player; the deadline is the time at which the lowest "
             "rock, wormhole end or laser base reaches the bottom line (13 - row pushes of 20 s "
             "in arcade). Hardest for: the player whose win rate here (both modes) falls furthest "
             "below its own median over the levels, with its losses in both modes by what reached "
             "the bottom line and what brought it there. Longest wait: the longest stretch, in "
             "seconds, of any player's game here with no column to collect from (after it, in "
             "brackets, the games that waited more than 5 s).", "",
             "| " + " | ".join(head) + " |", "|---" * len(head) + "|"]
    for n in levels:
        colours, target = table.get(n, (None, None))
        row = [str(n), cell(colours), cell(target)]
        for p in players:
            row += [cell(rate(summary, n, m, p)) for m in MODES]
        good = summary.get((n, "arcade", "good"))
        row.append(cell(good["median"]) if good else "-")
        path = os.path.join(layouts, f"room_nivel_{n}.txt") if layouts else ""
        fixed = fixed_rows(path if path and os.path.exists(path) else
                           os.path.join(rooms, f"room_nivel_{n}.txt"))
        row.append(f"{(13 - fixed) * 20}" if fixed is not None else "-")
        hard = hardest_for(summary, n, players)
        if hard:
            lost = {}
            for m in MODES:
                for k, v in summary.get((n, m, hard[0]), {}).get("losses", {}).items():
                    lost[k] = lost.get(k, 0) + v
            row += [NAMES.get(hard[0], hard[0]), loss_text(lost)]
        else:
            row += ["-", "-"]
        here = [s for k, s in summary.items() if k[0] == n]
        wait = max(s["no_move"] for s in here) if here else 0
        long_waits = sum(s["long_waits"] for s in here)
        row.append(f"{wait:.1f}" + (f" ({long_waits})" if long_waits else ""))
        lines.append("| " + " | ".join(row) + " |")
    lines += ["", "| player | games | won | checked shots | mismatches | longest wait s | "
              "games waiting > 5 s |", "|---|---|---|---|---|---|---|"]
    for p in players:
        mine = [s for k, s in summary.items() if k[2] == p]
        games = sum(s["games"] for s in mine)
        won = sum(s["rate"] * s["games"] / 100 for s in mine)
        lines.append(f"| {NAMES.get(p, p)} | {games} | {100 * won / games:.0f}% | "
                     f"{sum(s['checked'] for s in mine)} | {sum(s['mismatches'] for s in mine)} | "
                     f"{max(s['no_move'] for s in mine):.1f} | "
                     f"{sum(s['long_waits'] for s in mine)} |")
    lines += drivers(summary, table, players)
    misses = goals(summary, levels, table)
    lines += ["", "The curve asked of every player, missed here:" if misses else
              "The curve asked of every player is met on every level played.", ""]
    lines += [f"- {m}" for m in misses]
    if before:
        lines += ["", "Arcade win rates in percent, before (the --before games) and now:"]
        lines += curve_tables(summary, before, levels, players)
    lines += ["", END]
    return "\n".join(lines)


def svg(summary, levels, before=None):
    """Two plots side by side, arcade and relax, a curve per player."""
    pw, ph, left, gap, top, bottom, legend = 360, 260, 50, 40, 30, 40, 150
    w = left + 2 * pw + gap + legend
    h = top + ph + bottom
    y = lambda r: top + ph * (1 - r / 100)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
             f'font-family="sans-serif" font-size="11">',
             f'<rect width="{w}" height="{h}" fill="white"/>']
    players = players_in(summary)
    for i, mode in enumerate(MODES):
        x0 = left + i * (pw + gap)
        x = lambda n, x0=x0: x0 + pw * (n - 1) / 49
        parts.append(f'<text x="{x0 + pw / 2}" y="{top - 10}" text-anchor="middle" '
                     f'font-weight="bold">{mode}</text>')
        for r in range(0, 101, 20):
            parts.append(f'<line x1="{x0}" y1="{y(r)}" x2="{x0 + pw}" y2="{y(r)}" stroke="#ddd"/>'
                         f'<text x="{x0 - 6}" y="{y(r) + 4}" text-anchor="end">{r}%</text>')
        for n in range(1, 51):
            if n == 1 or n % 5 == 0:
                parts.append(f'<text x="{x(n)}" y="{top + ph + 16}" '
                             f'text-anchor="middle">{n}</text>')
        parts.append(f'<text x="{x0 + pw / 2}" y="{h - 6}" text-anchor="middle">level</text>')
        for p in players:
            for data, dashed in ((before, True), (summary, False)):
                if not data:
                    continue
                pts = [(n, rate(data, n, mode, p)) for n in levels]
                pts = [(n, r) for n, r in pts if r is not None]
                if not pts:
                    continue
                path = " ".join(f"{x(n):.1f},{y(r):.1f}" for n, r in pts)
                dash = ' stroke-dasharray="4 3" stroke-opacity="0.55"' if dashed else ""
                parts.append(f'<polyline fill="none" stroke="{COLOURS.get(p, "#555")}" '
                             f'stroke-width="1.6"{dash} points="{path}"/>')
    lx = left + 2 * pw + gap + 10
    ly = top + 10
    for p in players:
        parts.append(f'<line x1="{lx}" y1="{ly}" x2="{lx + 20}" y2="{ly}" '
                     f'stroke="{COLOURS.get(p, "#555")}" stroke-width="2"/>'
                     f'<text x="{lx + 25}" y="{ly + 4}">{NAMES.get(p, p)}</text>')
        ly += 16
    if before:
        parts.append(f'<text x="{lx}" y="{ly + 4}">dashed: before</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def level_list(text):
    """"1-50", "18", or a list of those: "6-8,18,20"."""
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return sorted(set(out))


def seed_counts(text, players):
    """"100" for every player, or "good=100,greedy=100,hurried=50,casual=50"."""
    if "=" not in text:
        return {p: int(text) for p in players}
    counts = {}
    for part in text.split(","):
        name, _, n = part.partition("=")
        counts[name.strip()] = int(n)
    missing = [p for p in players if p not in counts]
    if missing:
        sys.exit(f"level_report.py: --seeds gives no count for {', '.join(missing)}")
    return counts


def order(r):
    # The order of a whole run: level, mode, player, seed.
    rank = PLAYERS.index(r["strength"]) if r["strength"] in PLAYERS else len(PLAYERS)
    return (r["level"], MODES.index(r["mode"]), rank, r["seed"])


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--binary", default=os.path.join(here, "build", "brelvonda"))
    p.add_argument("--seeds", default="20")
    p.add_argument("--first-seed", type=int, default=1,
                   help="the first seed of each player's games (tune on other seeds than the "
                        "report's)")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    p.add_argument("--levels", default="1-50")
    p.add_argument("--players", "--strengths", dest="players", default=",".join(PLAYERS))
    p.add_argument("--layouts", help="a folder of room files to play in place of the built-in "
                                     "layouts of the levels it has")
    p.add_argument("--csv", default=os.path.join(here, "docs", "level-report.csv"))
    p.add_argument("--before", action="append", default=[],
                   help="an earlier CSV, drawn dashed in the plot (more than one are merged)")
    p.add_argument("--markdown", default=os.path.join(here, "docs", "levels.md"))
    p.add_argument("--svg", default=os.path.join(here, "docs", "level-curve.svg"))
    p.add_argument("--from-csv", action="store_true",
                   help="write the report from --csv only, keeping what it says made the games")
    p.add_argument("--replace", action="store_true",
                   help="play --levels again and put their games in place of theirs in --csv")
    p.add_argument("--modes", default=",".join(MODES))
    p.add_argument("--rooms", default=os.path.join(here, "rooms"),
                   help="the room files the games were played with, for the deadlines")
    p.add_argument("--quick", action="store_true",
                   help="the panel on a few levels, two seeds, into a scratch folder")
    a = p.parse_args()
    scratch = None
    if a.quick:
        scratch = tempfile.TemporaryDirectory()
        a.levels, a.seeds = "1,4,9", "2"
        a.csv = os.path.join(scratch.name, "report.csv")
        a.markdown = os.path.join(scratch.name, "levels.md")
        a.svg = os.path.join(scratch.name, "curve.svg")
        open(a.markdown, "w").close()
    levels = level_list(a.levels)
    players = a.players.split(",")
    seeds = seed_counts(a.seeds, players)
    command = "tools/level_report.py " + " ".join(sys.argv[1:])
    start = time.time()
    if a.from_csv:
        rows = read_csv(a.csv)
    else:
        games = [(n, m, s, seed) for n in levels for m in a.modes.split(",") for s in players
                 for seed in range(a.first_seed, a.first_seed + seeds[s])]
        rows = []
        # Every game as it ends, so that a run cut short keeps what it played.
        with open(a.csv + ".partial", "w", newline="") as f, \
                concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            partial = csv.DictWriter(f, FIELDS)
            partial.writeheader()
            for r in pool.map(lambda g: play(a.binary, a.layouts, *g), games):
                rows.append(r)
                partial.writerow(r)
                f.flush()
        os.remove(a.csv + ".partial")
        if a.replace:
            played = {(n, m, s) for n, m, s, _ in games}
            rows += [r for r in read_csv(a.csv)
                     if (r["level"], r["mode"], r["strength"]) not in played]
            rows.sort(key=order)
            levels = sorted({r["level"] for r in rows})
        with open(a.csv, "w", newline="") as f:
            out = csv.DictWriter(f, FIELDS)
            out.writeheader()
            out.writerows(rows)
    seconds = time.time() - start
    summary = summarise(rows)
    before = None
    if a.before:
        before = summarise([r for path in a.before for r in read_csv(path)])
    table = read_level_table(here)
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
    report = markdown(summary, levels, a.rooms, a.layouts, table, made, before)
    if BEGIN in doc and END in doc:
        doc = doc[:doc.index(BEGIN)] + report + doc[doc.index(END) + len(END):]
    else:
        doc = doc.rstrip("\n") + "\n\n## Measured by the bots\n\n" + report + "\n"
    with open(a.markdown, "w") as f:
        f.write(doc)
    for n in levels:
        rates = [f"{NAMES.get(k[2], k[2])} {k[1]} {v['rate']:3.0f}%"
                 for k, v in sorted(summary.items(), key=lambda kv: order(
                     {"level": kv[0][0], "mode": kv[0][1], "strength": kv[0][2], "seed": 0}))
                 if k[0] == n]
        print(f"level {n:2}: " + "  ".join(rates))
    for m in goals(summary, levels, table):
        print(f"missed: {m}")
    mismatches = sum(s["mismatches"] for s in summary.values())
    print(f"{len(rows)} games in {seconds:.0f} s, {mismatches} shots not as the rules predicted; "
          f"{a.markdown}, {a.svg}, {a.csv}")
    if a.quick:
        scratch.cleanup()
        if mismatches:
            sys.exit(f"level_report.py: {mismatches} shots left the field other than predicted")


if __name__ == "__main__":
    main()
