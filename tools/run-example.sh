#!/usr/bin/env bash
# Installs what the build lacks (tools/install-dependencies.sh), builds the three programs without
# the tests and runs solbound on the bundled example, in a scratch copy so that examples/ stays
# clean. Usage: tools/run-example.sh [0|1]   (result mode; default: the example's own, 0)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-dependencies.sh example
cmake --preset example > /dev/null
cmake --build --preset example
run=build/example-run
rm -rf "$run"
mkdir -p "$run"
cp examples/INPUT.TXT examples/SH.SC examples/OP.OC examples/LD.LD examples/ME.ME "$run"/
if [ $# -gt 0 ]; then sed -i "1s/.*/$1/" "$run/INPUT.TXT"; fi
(cd "$run" && ../example/src/driver/solbound)
echo "results in $run:"
ls "$run" | head -12
echo "... ($(ls "$run" | wc -l) files)"
head -3 "$run/RTEVO.TXT"
