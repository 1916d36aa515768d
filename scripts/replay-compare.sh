#!/usr/bin/env bash
# Replays a folder of recorded games on two builds of the driver and compares their end dumps and
# traces byte for byte: the proof that a change which should not change the rules did not.
#   scripts/replay-compare.sh OLD_BINARY NEW_BINARY FOLDER [JOBS]
# Each FOLDER/*.txt is an input script whose "# replay:" line gives the command that plays it, as
# `brelvonda --bot good --start room_nivel_N --seed S --record FILE` writes it (FRESH_FOLDER is
# replaced by an empty save folder). Both builds dump the whole world every 50 steps besides the end
# dump and the trace. Prints one line a game, and fails if any game differs.
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
dir=$(realpath "$3")
jobs=${4:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

replay() {  # BINARY SCRIPT RUN_FOLDER
  local bin=$1 script=$2 run=$3 line
  line=$(grep -m1 '^# replay: brelvonda ' "$script") || {
    echo "$script: no \"# replay:\" line" >&2
    return 2
  }
  local -a args
  read -r -a args <<<"${line#\# replay: brelvonda }"
  mkdir -p "$run/dumps" "$run/save"
  cp "$script" "$run/game.txt"
  local steps=0
  for i in "${!args[@]}"; do
    case ${args[$i]} in
      FRESH_FOLDER) args[$i]=$run/save ;;
      "$(basename "$script")") args[$i]=$run/game.txt ;;
    esac
    [[ ${args[$i]} == --steps ]] && steps=${args[$((i + 1))]}
  done
  for ((s = 50; s <= steps; s += 50)); do echo "$s dump $run/dumps/$s.json"; done >>"$run/game.txt"
  "$bin" "${args[@]}" --dump "$run/end.json" --trace "$run/trace.jsonl" >"$run/output" 2>&1 || true
  rm -rf "$run/save" "$run/game.txt"
}

compare_one() {
  local script=$1 name
  name=$(basename "$script" .txt)
  replay "$old" "$script" "$work/$name/old"
  replay "$new" "$script" "$work/$name/new"
  # The runs write their own folder's name into nothing, so the two trees compare whole.
  if diff -rq "$work/$name/old" "$work/$name/new" >"$work/$name.diff"; then
    echo "same    $name ($(ls "$work/$name/old/dumps" | wc -l) dumps)"
  else
    echo "DIFFERS $name: $(head -1 "$work/$name.diff")"
  fi
  rm -rf "${work:?}/$name"
}

export -f replay compare_one
export old new work

ls "$dir"/*.txt | xargs -P "$jobs" -I{} bash -c 'compare_one "$@"' _ {} | sort >"$work/result"
cat "$work/result"
! grep -q '^DIFFERS' "$work/result"
