#!/usr/bin/env bash
# Build the libFuzzer harnesses (the fuzz preset, clang) and run all six at once for SECONDS
# each (20 unless given). New inputs they find go to build-fuzz/corpus/NAME (the seeds in
# fuzz/seeds/NAME are only read), a crashing input to build-fuzz/crashes/NAME-*, and the run
# fails if there is one.
#   scripts/fuzz.sh [SECONDS] [NAME...]     (NAME: save layout script command_line progress_code
#                                           replay)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(save layout script command_line progress_code replay)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${BRELVONDA_JOBS:-6}"

pids=()
for name in "${names[@]}"; do
  mkdir -p "build-fuzz/corpus/$name" build-fuzz/crashes build-fuzz/logs
  # -timeout: an input that runs for seconds is a finding too; -rss_limit_mb: so is one that
  # eats the memory.
  "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" \
    "build-fuzz/corpus/$name" "fuzz/seeds/$name" >"build-fuzz/logs/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "build-fuzz/logs/$name.log")
    echo "fuzz $name: ${seconds} s, ${runs:-?} inputs, nothing found"
  else
    failed=1
    echo "fuzz $name: FOUND A FAULT (build-fuzz/logs/$name.log):" >&2
    grep -E "ERROR|SUMMARY|Test unit written" "build-fuzz/logs/$name.log" >&2 || \
      tail -20 "build-fuzz/logs/$name.log" >&2
  fi
done
exit $failed
