#!/usr/bin/env bash
# Installs with apt-get (Debian, Ubuntu) what a build needs and this machine lacks; installs
# nothing when everything is there. Usage: tools/install-dependencies.sh [example|tests|ci]
#   example  CMake 3.25 or later, Ninja, a C++20 compiler: the three programs
#   tests    and GoogleTest, Google Benchmark, xmllint, the Python module's headers, pybind11,
#            numpy, scikit-rf and matplotlib (the example's plot), Chromium (the report is
#            checked in a headless browser), groff (the man pages), dpkg-dev (the Debian
#            package's dependencies) and e2fsprogs and mount (the ext4 image of the disk-room
#            tests, made when the suite runs as root): the test suite (the default)
#   ci       and clang, clang-tidy: the sanitizer and fuzz builds and the checks of .ci/run
set -euo pipefail
level=${1:-tests}
case "$level" in
  example | tests | ci) ;;
  *)
    echo "usage: tools/install-dependencies.sh [example|tests|ci]" >&2
    exit 2
    ;;
esac

need=()
cmake_recent() {
  command -v cmake > /dev/null || return 1
  local version
  version=$(cmake --version | head -1 | grep -Eo '[0-9]+\.[0-9]+' | head -1)
  [ "$(printf '%s\n3.25\n' "$version" | sort -V | head -1)" = 3.25 ]
}
cmake_recent || need+=(cmake)
command -v ninja > /dev/null || need+=(ninja-build)
command -v c++ > /dev/null || need+=(g++)
if [ "$level" != example ]; then
  [ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  [ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
  command -v xmllint > /dev/null || need+=(libxml2-utils)
  # The Python package and its tests, for Debian's interpreter.
  [ -f /usr/lib/cmake/pybind11/pybind11Config.cmake ] || need+=(python3-pybind11)
  [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import sysconfig, os, sys
sys.exit(not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")))' \
    2> /dev/null || need+=(python3-dev)
  /usr/bin/python3 -c 'import numpy' 2> /dev/null || need+=(python3-numpy)
  /usr/bin/python3 -c 'import skrf' 2> /dev/null || need+=(python3-scikit-rf)
  /usr/bin/python3 -c 'import matplotlib' 2> /dev/null || need+=(python3-matplotlib)
  # Looked for on the PATH when the browser test runs, so no second configure is needed.
  command -v chromium > /dev/null || command -v chromium-browser > /dev/null ||
    need+=(chromium)
  command -v groff > /dev/null || need+=(groff-base)
  command -v dpkg-shlibdeps > /dev/null || need+=(dpkg-dev)
  PATH=$PATH:/usr/sbin:/sbin command -v mkfs.ext4 > /dev/null || need+=(e2fsprogs)
  command -v mount > /dev/null || need+=(mount)
  # results.csv of the report is read back with pandas in its test.
  /usr/bin/python3 -c 'import pandas' 2> /dev/null || need+=(python3-pandas)
fi
if [ "$level" = ci ]; then
  command -v clang++ > /dev/null || need+=(clang)
  command -v clang-tidy > /dev/null || need+=(clang-tidy)
fi
[ ${#need[@]} -eq 0 ] && exit 0

echo "install-dependencies: installing ${need[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    echo "install-dependencies: need ${need[*]}; run as root or install sudo" >&2
    exit 1
  fi
  sudo=(sudo)
fi
if ! command -v apt-get > /dev/null; then
  echo "install-dependencies: need ${need[*]}, and this machine has no apt-get" >&2
  exit 1
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${need[@]}"
