# Sourced by ./test: stages that run side by side, each with its own log and one line when it ends.
#   stages_begin LOG_FOLDER
#   stage NAME [after OTHER...] -- COMMAND...
#   stages_done
# A stage starts COMMAND (a program or a shell function) in the background as soon as every
# OTHER stage (one started before it) has passed, and is skipped when one of them did not. Inside it errexit holds, so
# its first failing command fails it. Its output goes to $stage_logs/NAME.log, shown only when
# it fails. `note TEXT` (or the lines on its standard input) and `note_from_log PATTERN` (the
# lines of its log so far that match) add lines under the stage's line of the summary.
# stages_done waits for every stage and fails when one failed or was skipped.
stage_logs=build-logs
stage_names=()
stage_pids=()
stage_clock=$SECONDS

stages_begin() {
  stage_logs=$1
  rm -rf "$stage_logs"
  mkdir -p "$stage_logs"
  stage_clock=$SECONDS
}

note() {
  if [ $# -gt 0 ]; then
    printf '%s\n' "$*" >>"$stage_logs/$stage_name.note"
  else
    cat >>"$stage_logs/$stage_name.note"
  fi
}

note_from_log() { grep -E "$1" "$stage_logs/$stage_name.log" | note || true; }

stage_time() {
  local s=$(($1 - stage_clock))
  printf '%d:%02d' $((s / 60)) $((s % 60))
}

# The processor time of the children of this shell so far, in whole seconds (user + system).
# `times` runs in this shell: a subshell's counts start again from nothing.
stage_cpu() {
  times >"$stage_logs/$stage_name.times"
  awk 'NR == 2 {
    n = split($0, t, /[ ms]+/); s = 0
    for (i = 1; i + 1 <= n; i += 2) s += t[i] * 60 + t[i + 1]
    printf "%d", s + 0.5 }' "$stage_logs/$stage_name.times"
}

stage() {
  local name=$1
  shift
  local after=()
  if [ "${1:-}" = after ]; then
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
      after+=("$1")
      shift
    done
  fi
  if [ "${1:-}" != -- ]; then
    echo "stage $name: the command goes after --" >&2
    return 2
  fi
  shift
  # A stage waits only for stages started before it: a misspelt name would wait for ever.
  local other known name_before
  for other in "${after[@]}"; do
    known=0
    for name_before in "${stage_names[@]}"; do
      [ "$name_before" != "$other" ] || known=1
    done
    if [ $known = 0 ]; then
      echo "stage $name: there is no stage $other before it" >&2
      return 2
    fi
  done
  (
    set +e
    stage_name=$name
    for other in "${after[@]}"; do
      while [ ! -e "$stage_logs/$other.rc" ]; do sleep 0.2; done
      if [ "$(cat "$stage_logs/$other.rc")" != 0 ]; then
        printf '  skip  %-20s (%s did not pass)\n' "$name" "$other"
        echo skipped >"$stage_logs/$name.rc"
        exit 0
      fi
    done
    began=$SECONDS
    (set -e && "$@") >"$stage_logs/$name.log" 2>&1 </dev/null
    rc=$?
    took=$((SECONDS - began))
    stage_cpu >"$stage_logs/$name.cpu"
    line=$(printf '%-20s %4d s  (from %s, %s s of processor)' "$name" "$took" \
      "$(stage_time "$began")" "$(cat "$stage_logs/$name.cpu")")
    if [ $rc -eq 0 ]; then
      echo "  ok    $line"
      # As the commands wrote them: ctest's closing line is read by CI.
      [ ! -e "$stage_logs/$name.note" ] || cat "$stage_logs/$name.note"
    else
      echo "  FAIL  $line"
    fi
    echo $rc >"$stage_logs/$name.rc"
  ) &
  stage_names+=("$name")
  stage_pids+=($!)
}

stages_done() {
  local pid name rc failed=()
  for pid in "${stage_pids[@]}"; do
    wait "$pid" || true
  done
  for name in "${stage_names[@]}"; do
    rc=$(cat "$stage_logs/$name.rc" 2>/dev/null || echo lost)
    [ "$rc" = 0 ] && continue
    failed+=("$name")
    if [ "$rc" != skipped ]; then
      echo
      echo "==== $name failed; its log, $stage_logs/$name.log:"
      cat "$stage_logs/$name.log"
    fi
  done
  echo
  if [ ${#failed[@]} -gt 0 ]; then
    echo "== FAILED after $(stage_time $SECONDS): ${failed[*]}"
    return 1
  fi
  echo "== All tests passed in $(stage_time $SECONDS)"
}
