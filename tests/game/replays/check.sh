#!/bin/bash
# Every golden replay of expected.txt proved by each program given: the same line from
# --verify and the same final state (the first 16 hex digits of the dump's SHA-256). A program
# is one word, or a quoted command ("node --no-experimental-fetch build-web/node/brelvonda-simd.js").
#   tests/game/replays/check.sh build-test/brelvonda "node --no-experimental-fetch build-web/node/brelvonda.js"
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 checked=0
for program in "$@"; do
  while read -r file want; do
    # shellcheck disable=SC2086 # a program may be a command with its own words
    if ! line=$($program --verify "$here/$file" --dump "$work/end.json" 2>"$work/err"); then
      echo "$program: $file: --verify failed: $(tail -c 400 "$work/err")" >&2
      failed=$((failed + 1))
      continue
    fi
    got="$line state $(sha256sum <"$work/end.json" | cut -c1-16)"
    if [ "$got" != "$want" ]; then
      printf '%s: %s\n  expected: %s\n  got:      %s\n' "$program" "$file" "$want" "$got" >&2
      failed=$((failed + 1))
    fi
    checked=$((checked + 1))
  done <"$here/expected.txt"
done
echo "golden replays: $checked checked, $failed failed"
[ "$failed" = 0 ]
