#!/usr/bin/env bash
# Batch benchmark: FOLDERS run folders of the 500-point case, each holding an earlier run's
# results, evaluated by JOBS parallel runs (xargs -P), as a lab re-evaluates a day's folders.
#
#   usage: bench/batch.sh BUILD_DIR [WORK_DIR [FOLDERS [JOBS [SOLBOUND]]]]
#     BUILD_DIR  a build with the benchmarks (for the case generator, and solbound by default)
#     WORK_DIR   where the folders are made (default BUILD_DIR/bench-batch); its file system is
#                part of what is measured
#     FOLDERS    number of run folders (default 200)
#     JOBS       parallel runs (default 8)
#     SOLBOUND   the program to time (default BUILD_DIR/src/driver/solbound), e.g. an older build
#
# Each folder gets one untimed run first (the earlier results); then the whole batch is timed
# three times, each over the results of the one before, and the median wall time is printed.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [WORK_DIR [FOLDERS [JOBS [SOLBOUND]]]]" >&2; exit 2; }
build=$(cd "$1" && pwd)
work=${2:-$build/bench-batch}
folders=${3:-200}
jobs=${4:-8}
solbound=${5:-$build/src/driver/solbound}
makecase=$build/bench/solbound-bench-case
for exe in "$solbound" "$makecase"; do
  [ -x "$exe" ] || { echo "missing $exe (build the project first)" >&2; exit 1; }
done
solbound=$(cd "$(dirname "$solbound")" && pwd)/$(basename "$solbound")

rm -rf "$work"
mkdir -p "$work/case"
work=$(cd "$work" && pwd)
"$makecase" "$work/case" 500
for ((k = 1; k <= folders; ++k)); do
  mkdir "$work/run$k"
  cp "$work/case"/* "$work/run$k/"
done
batch() {
  ls -d "$work"/run* | xargs -P "$jobs" -n 1 sh -c 'cd "$1" && exec "$0" > /dev/null' "$solbound"
}
batch  # the earlier results
sync
: > "$work/times"
for _ in 1 2 3; do
  start=$EPOCHREALTIME
  batch
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.3f\n", b - a}' >> "$work/times"
done
echo "work directory file system: $(df -T "$work" | awk 'NR == 2 {print $2}')"
echo "$folders folders of 500 points, $jobs parallel runs: $(sort -g "$work/times" | sed -n 2p) s" \
  "(median of 3; all: $(tr '\n' ' ' < "$work/times"))"
