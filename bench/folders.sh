#!/usr/bin/env bash
# Many run folders: FOLDERS folders made from the real-data cases in turn, each holding an earlier
# run's results, evaluated by one process per folder (xargs -P JOBS -n 1 solbound) and by one
# process for all (solbound --jobs JOBS DIR...), alternately, PAIRS times each.
#
#   usage: bench/folders.sh SOLBOUND WORK_DIR [FOLDERS [JOBS [PAIRS [REAL_DATA]]]]
#     SOLBOUND   the program to time
#     WORK_DIR   where the folders are made (emptied first); its file system is part of what is
#                measured
#     FOLDERS    number of run folders (default 200)
#     JOBS       threads of the batch and parallel runs of xargs (default 8)
#     PAIRS      timed pairs (default 11)
#     REAL_DATA  the real-data folders (default ../shared/real-data beside the project)
#
# Both forms leave the same files (checked after the timings against single runs of a copy);
# the medians of the wall times, the median of the per-pair ratios and their range are printed.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 SOLBOUND WORK_DIR [FOLDERS [JOBS [PAIRS [REAL_DATA]]]]" >&2; exit 2; }
solbound=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
folders=${3:-200}
jobs=${4:-8}
pairs=${5:-11}
here=$(cd "$(dirname "$0")" && pwd)
realData=${6:-$here/../../shared/real-data}
[ -x "$solbound" ] || { echo "missing $solbound" >&2; exit 1; }
cases=("$realData"/*/)
[ ${#cases[@]} -gt 0 ] && [ -f "${cases[0]}INPUT.TXT" ] || { echo "no real-data folders in $realData" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/runs" "$work/check"
work=$(cd "$work" && pwd)
points=0
for ((k = 0; k < folders; ++k)); do
  source=${cases[k % ${#cases[@]}]}
  cp -R "$source" "$work/runs/$(printf 'run%03d' "$k")"
  points=$((points + $(sed -n 2p "$source/INPUT.TXT" | tr -dc 0-9)))
done
list=("$work"/runs/run*)
perFolder() { printf '%s\n' "${list[@]}" | xargs -P "$jobs" -n 1 "$solbound" > /dev/null 2>&1 || true; }
oneProcess() { "$solbound" --jobs "$jobs" "${list[@]}" > /dev/null 2>&1 || true; }
perFolder  # the earlier results
sync
wall() {  # wall seconds of the command
  local start=$EPOCHREALTIME
  "$@"
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.4f\n", b - a}'
}
: > "$work/times"
for ((k = 0; k < pairs; ++k)); do
  echo "$(wall perFolder) $(wall oneProcess)" >> "$work/times"
done

# Same files as single runs.
cp -R "$work/runs/." "$work/check/"
for d in "$work"/check/run*; do "$solbound" "$d" > /dev/null 2>&1 || true; done
if ! diff -r -q -x .solbound.jnl "$work/runs" "$work/check" > /dev/null; then
  echo "the batch does not leave the files of single runs" >&2
  exit 1
fi

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
xargsMedian=$(awk '{print $1}' "$work/times" | median)
batchMedian=$(awk '{print $2}' "$work/times" | median)
awk '{print $2 / $1}' "$work/times" > "$work/ratios"
echo "work directory file system: $(df -T "$work" | awk 'NR == 2 {print $2}')"
echo "$folders folders, $points points, $jobs jobs, $pairs pairs (medians):"
echo "  xargs -P $jobs -n 1 solbound: $xargsMedian s"
echo "  solbound --jobs $jobs DIR...:  $batchMedian s"
echo "  batch / xargs: $(awk -v a="$batchMedian" -v b="$xargsMedian" 'BEGIN {printf "%.3f", a / b}')" \
  "(per-pair median $(median < "$work/ratios"), from $(sort -g "$work/ratios" | head -1)" \
  "to $(sort -g "$work/ratios" | tail -1))"
