#!/usr/bin/env bash
# Make the recording's expected dumps and trace again with a given build of the driver:
#   tests/game/recordings/record.sh build-test/brelvonda
# Only when a change of the rules means the recorded game must play differently: the replay test
# exists to show that nothing else changes them.
set -euo pipefail
bin=$(realpath "$1")
cd "$(dirname "$0")"
rm -rf first_game.expected save && mkdir -p first_game.expected
(cd first_game.expected && "$bin" --headless --seed 42 --save-dir ../save --input ../first_game.txt \
  --steps 5319 --trace trace.jsonl)
rm -rf save
