#!/usr/bin/env bash
# Short fuzz run for CI: builds the preset fuzz and runs every target for about a minute
# (SOLBOUND_FUZZ_SECONDS to change that), starting from the committed seeds. Fails on the first
# crash, sanitizer report or broken property; the input that caused it is kept in
# build/fuzz/artifacts/<target>/ and the command to replay it is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${SOLBOUND_FUZZ_SECONDS:-60}
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz

work=build/fuzz/smoke
rm -rf "$work"
mkdir -p "$work/tmp"
# The whole-run target writes and removes hundreds of small files per second: a memory file
# system, where there is one, makes that cheaper.
scratch=$PWD/$work/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=$(mktemp -d /dev/shm/solbound-fuzz.XXXXXX); fi
# Removed however the script ends, interrupted or stopped by a failed build step as well.
trap 'rm -rf "$work/tmp" "$scratch"' EXIT
status=0
for target in freeFormatReader runSettings readingFile runEvaluation journalImage; do
  corpus=$work/corpus/$target
  artifacts=$PWD/build/fuzz/artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzz $target, ${seconds} s"
  # The scratch directories of the targets go below $scratch. Standard output and standard
  # error of the code under test are closed (-close_fd_mask=3); libFuzzer's own lines and the
  # sanitizer reports still appear.
  if ! TMPDIR=$scratch build/fuzz/fuzz/${target}_fuzz "$corpus" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -close_fd_mask=3 \
      -artifact_prefix="$artifacts" -print_final_stats=1 2> "$work/$target.log"; then
    status=1
    tail -n 60 "$work/$target.log"
    echo "fuzz $target FAILED; replay: build/fuzz/fuzz/${target}_fuzz $artifacts<file>"
  else
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)' \
      "$work/$target.log" || true
  fi
done
exit $status
