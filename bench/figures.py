#!/usr/bin/env python3
"""figures.py BUILD_DIR [REPETITIONS]: run every benchmark REPETITIONS times (5 by default) and
print the minimum and median of each figure: milliseconds per iteration, and steps per second
where a benchmark counts them (for a rate, the fastest run's and the median)."""
import json
import statistics
import subprocess
import sys

build = sys.argv[1]
reps = sys.argv[2] if len(sys.argv) > 2 else "5"
for bench in ["step_bench", "frame_bench", "render_bench", "start_bench"]:
    out = subprocess.run([f"{build}/bench/{bench}", f"--benchmark_repetitions={reps}",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True)
    runs = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        if b.get("error_occurred"):
            sys.exit(f"{b['name']}: {b.get('error_message')}")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        runs.setdefault(b["run_name"], []).append((b["real_time"] * scale,
                                                   b.get("steps_per_second")))
    for name, rs in runs.items():
        ms = [r[0] for r in rs]
        line = f"{bench} {name}: min {min(ms):.3f} ms, median {statistics.median(ms):.3f} ms"
        if rs[0][1] is not None:
            rate = [r[1] / 1000 for r in rs]
            line += f"; steps/s fastest {max(rate):.0f}k, median {statistics.median(rate):.0f}k"
        print(line, flush=True)
