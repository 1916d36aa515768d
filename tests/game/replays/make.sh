#!/bin/bash
# Makes the golden replays again and the list of what each proves (expected.txt): a careful
# bot's game on every level that brings in a piece, both modes, a game played with the keys,
# one on a layout of its own that is lost, one held touch, and two kept in their text form.
# Run it only after the rules version has been raised (src/core/rules_version.hpp):
#   tests/game/replays/make.sh build-test/brelvonda
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$here"
rm -f -- *.brv *.replay expected.txt

# NAME LEVEL MODE SEED: the careful bot's game.
bot_game() {
  "$game" --bot good --start "room_nivel_$2" --mode "$3" --seed "$4" --no-ads \
    --replay-out "$1.brv" >/dev/null
}
bot_game runs_1 1 arcade 11
bot_game bomb_4 4 relax 12
bot_game rock_6 6 arcade 13
bot_game shuffle_9 9 relax 14
bot_game wormhole_14 14 arcade 15
bot_game vertical_bomb_19 19 relax 16
bot_game hyper_speed_24 24 arcade 17
bot_game time_29 29 relax 18
bot_game spring_34 34 arcade 19
bot_game lightning_39 39 relax 20
bot_game laser_44 44 arcade 21

# The careful bot's game of level 2 played again with the keys: every tap becomes the cursor
# brought to the far left, moved right to the tap's column, and confirmed, in the tap's step.
# A touch held for a second, the pause key twice and a typed word come after the win.
"$game" --bot good --start room_nivel_2 --mode arcade --seed 22 --no-ads \
  --record "$work/taps.txt" >/dev/null
awk '/^[0-9]+ press/ {
       column = int(($3 - 24) / 48 + 0.5)
       for (k = 0; k < 9; ++k) print $1 " key left"
       for (k = 0; k < column; ++k) print $1 " key right"
       print $1 " key confirm"
       last = $1
     }
     END {
       print last + 30 " hold 100.5 400.25 60"
       print last + 100 " key pause"
       print last + 130 " key pause"
       print last + 150 " text gg"
     }' "$work/taps.txt" >"$work/keys.txt"
keys_steps=$(($(tail -n 1 "$work/keys.txt" | cut -d' ' -f1) + 20))
mkdir "$work/save"
"$game" --headless --save-dir "$work/save" --seed 22 --start room_nivel_2 --mode arcade --no-ads \
  --input "$work/keys.txt" --steps "$keys_steps" --replay-out keys_2.brv

# A field of twelve full rows with no input: the first push brings a piece to the bottom line.
for r in $(seq 12); do echo "o o o o o o o o o o"; done >"$work/full.txt"
rm -rf "$work/save" && mkdir "$work/save"
"$game" --headless --save-dir "$work/save" --seed 23 --start room_nivel_7 --mode relax --no-ads \
  --layout "$work/full.txt" --steps 2000 --replay-out lost_layout_7.brv

# Two kept as the text a link carries.
for name in rock_6 keys_2; do
  "$game" --replay-text "$name.brv" >"$name.replay"
  rm "$name.brv"
done

for f in *.brv *.replay; do
  "$game" --verify "$f" --dump "$work/end.json" >"$work/line"
  echo "$f $(cat "$work/line") state $(sha256sum <"$work/end.json" | cut -c1-16)"
done >expected.txt
cat expected.txt
