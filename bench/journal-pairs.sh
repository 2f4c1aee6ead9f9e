#!/usr/bin/env bash
# A 500-point run over an earlier run, timed for two builds side by side (for example main and a
# branch), and the journal's disk use of each.
#
#   usage: bench/journal-pairs.sh BUILD_A BUILD_B [WORK_DIR [PAIRS]]
#     BUILD_A, BUILD_B  builds with src/driver/solbound (BUILD_B also with the benchmarks'
#                       bench/solbound-bench-case, which writes the case)
#     WORK_DIR          where the runs happen (default BUILD_B/journal-pairs); its file system
#                       is part of what is measured
#     PAIRS             timed pairs (default 21)
#
# Each build runs in a folder of its own, over an earlier run of its own of the same 500 points;
# the two alternate, A then B, PAIRS times after three warm-up pairs, and the medians of the wall
# times and of the per-pair ratios B / A are reported. Then each build runs six times over grids
# that change every run (1,000 new files each time, 1,000 files of earlier grids left beside
# them), and the journal's size and blocks (stat) are shown after each.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 BUILD_A BUILD_B [WORK_DIR [PAIRS]]" >&2; exit 2; }
a=$(cd "$1" && pwd)/src/driver/solbound
b=$(cd "$2" && pwd)/src/driver/solbound
makecase=$(cd "$2" && pwd)/bench/solbound-bench-case
work=${3:-$2/journal-pairs}
pairs=${4:-21}
for exe in "$a" "$b" "$makecase"; do
  [ -x "$exe" ] || { echo "missing $exe (build it first)" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/case" "$work/A" "$work/B"
work=$(cd "$work" && pwd)
"$makecase" "$work/case" 500
for d in A B; do cp "$work/case/"* "$work/$d/"; done
(cd "$work/A" && "$a" > /dev/null 2>&1)
(cd "$work/B" && "$b" > /dev/null 2>&1)

wall() {  # wall time of a run in the current directory, in ms
  local start=$EPOCHREALTIME end
  "$1" > /dev/null 2>&1
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.3f", (b - a) * 1000}'
}
: > "$work/times"
for ((k = 0; k < pairs + 3; ++k)); do
  ta=$(cd "$work/A" && wall "$a")
  tb=$(cd "$work/B" && wall "$b")
  [ "$k" -ge 3 ] && echo "$ta $tb" >> "$work/times"
done
diff -r -q -x .solbound.jnl "$work/A" "$work/B" > /dev/null || { echo "the two builds wrote different files" >&2; exit 1; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf 'A %.1f ms, B %.1f ms (medians of %d pairs); B / A per pair: median %.3f, %.3f to %.3f\n' \
  "$(awk '{print $1}' "$work/times" | median)" "$(awk '{print $2}' "$work/times" | median)" \
  "$pairs" "$(awk '{print $2 / $1}' "$work/times" | median)" \
  "$(awk '{print $2 / $1}' "$work/times" | sort -g | head -1)" \
  "$(awk '{print $2 / $1}' "$work/times" | sort -g | tail -1)"

# Into a fresh folder (made before each run, outside the timing): every file created.
: > "$work/fresh-times"
for ((k = 0; k < pairs + 3; ++k)); do
  for d in A B; do
    rm -rf "$work/fresh-$d"
    mkdir "$work/fresh-$d"
    cp "$work/case/"* "$work/fresh-$d/"
  done
  ta=$(cd "$work/fresh-A" && wall "$a")
  tb=$(cd "$work/fresh-B" && wall "$b")
  [ "$k" -ge 3 ] && echo "$ta $tb" >> "$work/fresh-times"
done
printf 'fresh folder: A %.1f ms, B %.1f ms (medians of %d pairs); B / A per pair: median %.3f\n' \
  "$(awk '{print $1}' "$work/fresh-times" | median)" \
  "$(awk '{print $2}' "$work/fresh-times" | median)" "$pairs" \
  "$(awk '{print $2 / $1}' "$work/fresh-times" | median)"

# The journal over runs on a grid that changes every time.
for d in A B; do
  exe=$a
  [ "$d" = B ] && exe=$b
  rm -rf "$work/grids-$d"
  mkdir -p "$work/grids-$d"
  cp "$work/case/"* "$work/grids-$d/"
  sizes=""
  for ((run = 1; run <= 6; ++run)); do
    # Every frequency moved by the run's number of MHz: new names for every point.
    awk -v shift="$run" 'NF >= 3 && $1 + 0 == $1 {printf "%8.1f%s\n", $1 + shift, substr($0, 9); next} {print}' \
      "$work/case/ME.ME" > "$work/grids-$d/ME.ME"
    (cd "$work/grids-$d" && "$exe" > /dev/null 2>&1) || true
    sizes+=" $(stat -c '%s/%b' "$work/grids-$d/.solbound.jnl")"
  done
  echo "$d journal bytes/512-byte blocks after each of six runs on new grids:$sizes"
done
