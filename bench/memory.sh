#!/usr/bin/env bash
# Heap allocations of a 1-point and a 500-point run of the same realistic files, and the peak
# memory of the 500-point run.
#
#   usage: bench/memory.sh BUILD_DIR [WORK_DIR]
#     WORK_DIR defaults to BUILD_DIR/bench-memory
#
# Allocations are counted by valgrind (memcheck's heap summary) and by heaptrack, for 1, 100 and
# 500 points; the count must not grow with the number of points. Peak memory: the heap peak from
# valgrind's massif and from heaptrack, and the peak resident set size from GNU time.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [WORK_DIR]" >&2; exit 2; }
build=$(cd "$1" && pwd)
work=${2:-$build/bench-memory}
solbound=$build/src/driver/solbound
makecase=$build/bench/solbound-bench-case
for exe in "$solbound" "$makecase"; do
  [ -x "$exe" ] || { echo "missing $exe (build the project first)" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/p1" "$work/p100" "$work/p500"
work=$(cd "$work" && pwd)
# The same 500-point files; INPUT.TXT asks for 1, 100 or all 500 points. The 100-point run ends
# before the first point whose region has a zero-length edge (point 101), so it writes nothing
# to the console; the 500-point run writes that message for 8 points.
for n in 1 100 500; do "$makecase" "$work/p$n" 500 "$n"; done

memcheck() {  # "allocations bytes" counted by memcheck, run in directory $1
  (cd "$1" && valgrind --tool=memcheck --log-file="$1.memcheck" "$solbound" > "$1.console")
  sed -n 's/.*total heap usage: \([0-9,]*\) allocs, [0-9,]* frees, \([0-9,]*\) bytes.*/\1 \2/p' \
    "$1.memcheck" | tr -d ,
}
heaptrackAllocs() {  # allocations counted by heaptrack, run in directory $1
  (cd "$1" && heaptrack -o "$1.heaptrack" "$solbound" > /dev/null 2>&1)
  heaptrack_print "$1.heaptrack".* > "$1.heaptrack.txt" 2> /dev/null
  sed -n 's/^calls to allocation functions: \([0-9]*\).*/\1/p' "$1.heaptrack.txt"
}

for n in 1 100 500; do
  read -r allocs bytes < <(memcheck "$work/p$n")
  lines=$(wc -l < "$work/p$n.console")
  printf 'valgrind memcheck, %3d points: %s allocations, %s bytes, %s console lines\n' \
    "$n" "$allocs" "$bytes" "$lines"
  eval "m$n=$allocs"
done
echo "difference 500 - 1 points: $((m500 - m1)); 100 - 1 points: $((m100 - m1))"
if command -v heaptrack > /dev/null; then
  for n in 1 100 500; do eval "h$n=$(heaptrackAllocs "$work/p$n")"; done
  echo "heaptrack: 1 point $h1, 100 points $h100, 500 points $h500 allocations"
  echo "heaptrack, 500 points: $(grep '^peak heap memory consumption' "$work/p500.heaptrack.txt")"
fi

(cd "$work/p500" && valgrind --tool=massif --massif-out-file="$work/p500.massif" "$solbound" \
  > /dev/null 2>&1)
peak=$(sed -n 's/^mem_heap_B=//p' "$work/p500.massif" | sort -n | tail -1)
peakExtra=$(paste <(sed -n 's/^mem_heap_B=//p' "$work/p500.massif") \
  <(sed -n 's/^mem_heap_extra_B=//p' "$work/p500.massif") | awk '{t = $1 + $2; if (t > m) m = t} END {print m}')
echo "massif, 500 points: peak heap $peak bytes requested ($peakExtra with allocator overhead)"
(cd "$work/p500" && /usr/bin/time -f '%M' -o "$work/p500.rss" "$solbound" > /dev/null)
(cd "$work/p1" && /usr/bin/time -f '%M' -o "$work/p1.rss" "$solbound" > /dev/null)
echo "peak resident set size (GNU time): 500 points $(cat "$work/p500.rss") KiB," \
  "1 point $(cat "$work/p1.rss") KiB"
