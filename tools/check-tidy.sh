#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy files (function size and complexity) on every C++
# source of src/, tools/, bench/ and python/ of a configured build, and on the fuzz targets of
# the fuzz preset's build (configured here when it is missing: the targets need clang).
# Usage: tools/check-tidy.sh [BUILD_DIR [FUZZ_BUILD_DIR]]
# (defaults build/release and build/fuzz; each needs its compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
fuzzBuild=${2:-build/fuzz}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json; configure the build first" >&2
  exit 2
fi
if [ ! -f "$fuzzBuild/compile_commands.json" ]; then
  if [ "$fuzzBuild" != build/fuzz ]; then
    echo "check-tidy: no $fuzzBuild/compile_commands.json; configure the fuzz build first" >&2
    exit 2
  fi
  cmake --preset fuzz > /dev/null
fi
git ls-files 'src/*.cpp' 'tools/*.cpp' 'bench/*.cpp' 'python/*.cpp' |
  xargs -P 6 -n 8 \
    clang-tidy -p "$build" --quiet 2> /dev/null
git ls-files 'fuzz/*.cpp' |
  xargs -P 6 -n 8 \
    clang-tidy -p "$fuzzBuild" --quiet 2> /dev/null
echo "check-tidy: every function within the thresholds of .clang-tidy"
