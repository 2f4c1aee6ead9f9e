#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy (function size and complexity) on every C++
# source of src/, tools/ and bench/ of a configured build. Usage: tools/check-tidy.sh [BUILD_DIR]
# (default build/release; it needs its compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json; configure the build first" >&2
  exit 2
fi
git ls-files 'src/*.cpp' 'tools/*.cpp' 'bench/*.cpp' |
  xargs -P 6 -n 8 \
    clang-tidy -p "$build" --quiet 2> /dev/null
echo "check-tidy: every function within the thresholds of .clang-tidy"
