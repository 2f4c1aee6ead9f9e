#!/usr/bin/env bash
# Paired, interleaved runs of the point benchmark of two builds (say the parent commit's and
# this one's), so that both meet the same load of the machine.
#
#   usage: bench/point-pairs.sh OLD_BUILD NEW_BUILD [PAIRS [FILTER]]
#     PAIRS   pairs of runs (default 11)
#     FILTER  benchmarks to run (default: BM_Point and the polar-bounds step)
#
# Each run of a pair is one call of solbound-bench-point with --benchmark_min_time=0.3; the order
# within a pair alternates. Reported per benchmark: the median over the pairs of each build's
# real time per point, and the median of the per-pair ratios new / old.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [PAIRS [FILTER]]" >&2; exit 2; }
old=$1/bench/solbound-bench-point
new=$2/bench/solbound-bench-point
pairs=${3:-11}
filter=${4:-'BM_Point|computePolarBounds'}
for exe in "$old" "$new"; do
  [ -x "$exe" ] || { echo "missing $exe" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # run BUILD_LABEL EXE: appends "name ns" lines to $out/LABEL
  "$2" --benchmark_filter="$filter" --benchmark_min_time=0.3 --benchmark_format=csv 2> /dev/null |
    awk -F, 'NR > 1 && $1 !~ /^"?name/ {gsub(/"/, "", $1); print $1, $3}' >> "$out/$1"
}
for ((k = 0; k < pairs; ++k)); do
  if ((k % 2 == 0)); then run old "$old"; run new "$new"; else run new "$new"; run old "$old"; fi
done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf '%-36s %12s %12s %10s   (medians of %d pairs)\n' benchmark "old ns" "new ns" "new/old" "$pairs"
for name in $(awk '{print $1}' "$out/new" | sort -u); do
  o=$(awk -v n="$name" '$1 == n {print $2}' "$out/old" | median)
  m=$(awk -v n="$name" '$1 == n {print $2}' "$out/new" | median)
  r=$(paste <(awk -v n="$name" '$1 == n {print $2}' "$out/old") \
            <(awk -v n="$name" '$1 == n {print $2}' "$out/new") | awk '{print $2 / $1}' | median)
  printf '%-36s %12.0f %12.0f %10.3f\n' "$name" "$o" "$m" "$r"
done
