#!/usr/bin/env python3
"""figures.py BUILD_DIR [REPETITIONS]: run every benchmark REPETITIONS times (5 by default) and
print the minimum and median of each figure: milliseconds per iteration, and steps per second
where a benchmark counts them (for a rate, the fastest run's and the median), the pieces a step
bench held on the screen, and how a step's time grows with the pieces on the screen."""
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
                                                   b.get("steps_per_second"), b.get("on_screen")))
    for name, rs in runs.items():
        ms = [r[0] for r in rs]
        line = f"{bench} {name}: min {min(ms):.3f} ms, median {statistics.median(ms):.3f} ms"
        if rs[0][1] is not None:
            rate = [r[1] / 1000 for r in rs]
            line += f"; steps/s fastest {max(rate):.0f}k, median {statistics.median(rate):.0f}k"
        if rs[0][2] is not None:
            line += f"; {statistics.median(r[2] for r in rs):.0f} pieces on the screen"
        print(line, flush=True)
    # The growth of a step's time from the smaller field to the larger, per piece on the screen.
    fields = sorted((statistics.median(r[2] for r in rs), statistics.median(1e6 / r[1] for r in rs))
                    for name, rs in runs.items() if name.startswith("BM_FieldSteps/"))
    if len(fields) >= 2:
        (n0, us0), (n1, us1) = fields[0], fields[-1]
        print(f"{bench} a step's growth from {n0:.0f} to {n1:.0f} pieces on the screen: "
              f"{1e3 * (us1 - us0) / (n1 - n0):.1f} ns a piece ({us0:.2f} and {us1:.2f} us a step)",
              flush=True)
