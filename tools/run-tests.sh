#!/usr/bin/env bash
# Installs what the build lacks (tools/install-dependencies.sh), then configures, builds and runs
# every test on the optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-dependencies.sh tests
cmake --preset release
cmake --build --preset release
ctest --preset release
