#!/usr/bin/env bash
# Whole-run benchmark: a 500-point realistic case timed as a whole process against its
# input-output floor, both measured in the same session, plus instruction counts from callgrind.
#
#   usage: bench/whole-run.sh BUILD_DIR [WORK_DIR [PAIRS]]
#     BUILD_DIR  a build with the benchmarks (src/driver/solbound, bench/solbound-floor, ...)
#     WORK_DIR   where the runs happen (default BUILD_DIR/bench-run); its file system is part of
#                what is measured
#     PAIRS      timed pairs of runs (default 31)
#   FLOOR_ARGS=--truncating times the floor with the earlier program's call pattern instead.
#
# Steps: write the case; run solbound once as the reference; pack the reference's output bytes
# for the floor program; check that the floor leaves exactly the reference's files; then time
# solbound and the floor alternately in the same directory (each leaves the files the other
# does, so every run meets the same state), PAIRS times each after three warm-up pairs. Reported:
# the medians of wall, user and system time, the ratio of the medians and the median of the
# per-pair ratios. Finally callgrind counts the instructions of a 500-point and a 1-point run of
# the same files (and of the floor); the difference divided by 499 is the cost of one point.
set -euo pipefail
floorArgs=(${FLOOR_ARGS:-})

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [WORK_DIR [PAIRS]]" >&2; exit 2; }
build=$(cd "$1" && pwd)
work=${2:-$build/bench-run}
pairs=${3:-31}
points=500
solbound=$build/src/driver/solbound
floor=$build/bench/solbound-floor
makecase=$build/bench/solbound-bench-case
for exe in "$solbound" "$floor" "$makecase"; do
  [ -x "$exe" ] || { echo "missing $exe (build the project first)" >&2; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/case" "$work/reference" "$work/check" "$work/timed"
work=$(cd "$work" && pwd)
"$makecase" "$work/case" "$points"
inputs=(INPUT.TXT SH.SC OP.OC LD.LD ME.ME)
for d in reference check timed; do
  for f in "${inputs[@]}"; do cp "$work/case/$f" "$work/$d/"; done
done

(cd "$work/reference" && "$solbound" > "$work/reference.console")
"$floor" pack "$work/reference" "$work/floor.pack"
(cd "$work/check" && "$floor" "${floorArgs[@]}" "$work/floor.pack")
# The run's journal (a hidden file) is the only file the floor does not write.
if ! diff -r -q -x .solbound.jnl "$work/reference" "$work/check" > /dev/null; then
  echo "the floor does not leave the reference run's files:" >&2
  diff -r -q -x .solbound.jnl "$work/reference" "$work/check" >&2 || true
  exit 1
fi
files=$(ls "$work/reference" | wc -l)  # the journal is hidden
bytes=$(cat "$work/reference"/* | wc -c)
echo "case: $points points; a run leaves $files files, $bytes bytes (inputs included)"
echo "floor check: the floor leaves the same files with the same bytes"

# Times one run in the timed directory: "wall user system" in seconds, the wall time from the
# shell's microsecond clock, user and system time from its `time` (millisecond resolution). The
# program's own standard error (its warnings) is left out.
TIMEFORMAT='%3U %3S'
timed() {
  local start=$EPOCHREALTIME cpu end
  cpu=$({ time "$@" > /dev/null 2> /dev/null; } 2>&1)
  end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f", b - a}') $cpu"
}
cd "$work/timed"
for _ in 1 2 3; do
  "$solbound" > /dev/null 2> /dev/null
  "$floor" "${floorArgs[@]}" "$work/floor.pack"
done
: > "$work/times.run"
: > "$work/times.floor"
for ((k = 0; k < pairs; ++k)); do
  timed "$solbound" >> "$work/times.run"
  timed "$floor" "${floorArgs[@]}" "$work/floor.pack" >> "$work/times.floor"
done
diff -r -q -x .solbound.jnl "$work/reference" "$work/timed" > /dev/null || { echo "timed runs changed the files" >&2; exit 1; }

median() {  # median of column $1 of file $2
  awk -v c="$1" '{print $c}' "$2" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
report() {
  printf '%-6s wall %6.1f ms   user %6.1f ms   system %6.1f ms   (median of %d)\n' "$1" \
    "$(awk -v x="$(median 1 "$2")" 'BEGIN {print x * 1000}')" \
    "$(awk -v x="$(median 2 "$2")" 'BEGIN {print x * 1000}')" \
    "$(awk -v x="$(median 3 "$2")" 'BEGIN {print x * 1000}')" "$pairs"
}
echo "work directory file system: $(df -T . | awk 'NR == 2 {print $2}')"
report run "$work/times.run"
report floor "$work/times.floor"
paste "$work/times.run" "$work/times.floor" | awk '{print $1 / $4}' > "$work/times.ratio"
awk -v r="$(median 1 "$work/times.run")" -v f="$(median 1 "$work/times.floor")" \
  -v p="$(median 1 "$work/times.ratio")" -v lo="$(sort -g "$work/times.ratio" | head -1)" \
  -v hi="$(sort -g "$work/times.ratio" | tail -1)" \
  'BEGIN {printf "ratio run / floor: %.3f (medians); per-pair ratios median %.3f, from %.3f to %.3f\n", r / f, p, lo, hi}'

if command -v valgrind > /dev/null; then
  count() {  # instructions of one run in the current directory
    valgrind --tool=callgrind --callgrind-out-file="$1" "${@:2}" > /dev/null 2> "$1.log"
    sed -n 's/.*Collected : //p' "$1.log"
  }
  i500=$(count "$work/callgrind.500" "$solbound")
  ifloor=$(count "$work/callgrind.floor" "$floor" "$work/floor.pack")
  sed -i "2s/.*/1\r/" INPUT.TXT
  i1=$(count "$work/callgrind.1" "$solbound")
  cp "$work/case/INPUT.TXT" INPUT.TXT
  echo "callgrind instructions: 500 points $i500, 1 point $i1, floor $ifloor"
  awk -v a="$i500" -v b="$i1" -v n="$points" 'BEGIN {
    printf "instructions per point: %.0f ((500-point run - 1-point run) / 499); %.0f (500-point run / 500)\n",
      (a - b) / (n - 1), a / n }'
  echo "inclusive instructions of the 500-point run (callgrind_annotate --inclusive=yes):"
  callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.500" 2> /dev/null \
    > "$work/profile.500"
  for f in runEvaluation evaluatePoint writePointFiles correctReflection buildSegmentRegion addSegment \
    sortVerticesByAngle widenByDisc computeRectangularBounds computePolarBounds arctangent \
    appendRectangularLine appendPolarLine formatFixed formatInteger \
    readRunSettings readReadingFile deriveResolutionHalfWidths reportSharedFileNames \
    PointLabel::PointLabel; do
    line=$(grep -m1 -E "solbound::(\(anonymous namespace\)::)?$f\\(" "$work/profile.500" || true)
    if [ -n "$line" ]; then printf '  %-28s %s\n' "$f" "$(echo "$line" | sed -E 's/^ *([0-9,]+) *\( *([0-9.]+%)\).*/\1 (\2)/')"; fi
  done
  echo "whole profile: $work/profile.500"
fi
