#!/usr/bin/env bash
# Configures, builds and runs every test on the optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release
ctest --preset release
