#!/usr/bin/env bash
# The fuzz targets, built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (the fuzz preset), all run at once for a bounded time, each from a temporary copy of its
# seed corpus so the committed corpus never changes. Any finding (a broken property, a crash,
# a leak, an input that takes longer than the per-input timeout) fails the step, and the
# input that caused it is shown.
#
#   70-fuzz.sh              every target for TUMBLEBET_FUZZ_SECONDS (60) seconds
#   70-fuzz.sh <target>...  only those (read_number key_decoder line_editor screen_writer
#                           cue_loader)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
seconds=${TUMBLEBET_FUZZ_SECONDS:-60}
targets=("$@")
((${#targets[@]})) || targets=(read_number key_decoder line_editor screen_writer cue_loader)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d "${TMPDIR:-/tmp}/tumblebet-fuzz.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

for target in "${targets[@]}"; do
  [[ -d fuzz/corpus/$target ]] || { echo "no such fuzz target: $target" >&2; exit 2; }
  mkdir "$work/$target" "$work/$target.tmp"
  cp fuzz/corpus/"$target"/* "$work/$target/"
  # A hang shows as a per-input timeout; the outer timeout only guards against a fuzzer
  # that never stops.
  TMPDIR=$work/$target.tmp timeout $((seconds + 120)) "$root/build/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$target-" "$work/$target" >"$work/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
  if ((status == 0)); then
    echo "fuzz_$target: ${runs:-?} inputs, no finding"
    continue
  fi
  failed=1
  echo "FAILED: fuzz_$target (status $status) after ${runs:-?} inputs" >&2
  grep -E 'broken property|ERROR|SUMMARY|runtime error' "$work/$target.log" | head -n 20 >&2 || true
  for artifact in "$work/$target"-*; do
    [[ -f $artifact ]] || continue
    echo "--- ${artifact##*/} (base64): $(base64 -w0 "$artifact")" >&2
  done
  tail -n 30 "$work/$target.log" >&2
done
pids=()
exit "$failed"
