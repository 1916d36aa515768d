#!/usr/bin/env bash
# The game's folders read no clock and draw no randomness of their own: every random number
# comes from the world's seeded generator and time is counted in steps, so that a seed and an
# input script play the same game on every machine. Prints each line that reads a clock or
# another source of randomness (comments left out) and exits 1 if there is one.
#   scripts/no-clock.sh
set -euo pipefail
cd "$(dirname "$0")/.."
folders=(src/core src/field src/fx src/hud src/levels src/menus src/root src/bot)
pattern='#[[:space:]]*include[[:space:]]*<(chrono|ctime|time\.h|sys/time\.h|random)>'
pattern+='|(^|[^[:alnum:]_.>])(time|rand|srand|clock|clock_gettime|gettimeofday)[[:space:]]*\('
pattern+='|random_device|steady_clock|system_clock|high_resolution_clock|mt19937'
pattern+='|default_random_engine'

found=$(find "${folders[@]}" -name '*.cpp' -o -name '*.hpp' | sort |
  xargs awk -v pattern="$pattern" '
    {
      code = $0
      sub(/\/\/.*/, "", code)  # a comment may name what the code must not do
      if (code ~ pattern) printf "%s:%d: %s\n", FILENAME, FNR, $0
    }')
if [ -n "$found" ]; then
  echo "$found"
  echo "The game reads a clock or draws randomness of its own above: count steps, and draw from" \
    "the world's seeded generator (CONTRIBUTING.md, Names and style)." >&2
  exit 1
fi
echo "no clock and no randomness of their own in ${folders[*]}"
