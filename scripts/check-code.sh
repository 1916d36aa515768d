#!/usr/bin/env bash
# The checks that hold the code's conventions, run by ./test after the test build is configured:
# every tracked C++ file formatted by .clang-format, the folders' includes going down the layers
# only, no clock and no randomness of its own in the game (scripts/no-clock.sh), and clang-tidy's
# bugprone and performance checks (.clang-tidy) clean over src/.
#   scripts/check-code.sh [--format | --tidy] [BUILD_DIR]
# BUILD_DIR is a configured build folder, for its compile_commands.json (build-test). --format
# runs only clang-format, the include graph and the clock check, --tidy only clang-tidy (./test
# runs them apart).
set -euo pipefail
cd "$(dirname "$0")/.."
format=1 tidy=1
case "${1:-}" in
  --format) tidy=0 && shift ;;
  --tidy) format=0 && shift ;;
esac
build=${1:-build-test}

check_format() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files '*.cpp' '*.hpp')
  else
    mapfile -t sources < <(find src tests bench tools -name '*.cpp' -o -name '*.hpp')
  fi
  echo "clang-format: ${#sources[@]} files"
  if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "Formatting is off in the files above: run clang-format -i on them." >&2
    exit 1
  fi

  echo "include graph: every folder includes only the layers below it"
  if ! scripts/include-graph.sh --check; then
    echo "The includes above go up the layers (CONTRIBUTING.md): ask through a hook instead." >&2
    exit 1
  fi

  scripts/no-clock.sh
}

# The browser frontend is not in the native build's compile_commands.json (it needs Emscripten's
# headers); the web build compiles it with warnings as errors.
check_tidy() {
  echo "clang-tidy: src/ (without src/platform/web/)"
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$PWD/src/" >"$log" 2>&1; then
    grep -E "(warning|error):" -A3 "$log" >&2 || cat "$log" >&2
    echo "clang-tidy found the problems above." >&2
    exit 1
  fi
}

[ $format = 0 ] || check_format
[ $tidy = 0 ] || check_tidy
