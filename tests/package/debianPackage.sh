#!/usr/bin/env bash
# The Debian package of a build: made by cpack, unpacked by dpkg-deb into a scratch root, and
# the bundled example run with the unpacked programs and the unpacked Python module.
# Usage: debianPackage.sh CPACK BUILD_DIR SOURCE_DIR SCRATCH [PYTHON]
# Exit status 77 (skipped) where dpkg-deb is missing.
set -euo pipefail
cpack=$1 build=$2 source=$3 scratch=$4 python=${5:-}
command -v dpkg-deb > /dev/null || { echo "skipped: dpkg-deb is not installed"; exit 77; }

fail() {
  echo "debian package: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
# The package, its unpacked root and the example's run are removed however the check ends.
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && "$cpack" -G DEB -B "$scratch/package" > "$scratch/cpack.log") ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; }
deb=("$scratch"/package/solbound_*.deb)
[ -f "${deb[0]}" ] || fail "no solbound_*.deb in $scratch/package"

# Declared dependencies, so that apt brings what the programs and the module need.
depends=$(dpkg-deb -f "${deb[0]}" Depends)
for needed in libc6 libstdc++6; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
if [ -n "$python" ]; then
  [[ $depends == *python3-numpy* ]] || fail "Depends lacks python3-numpy: $depends"
fi

root=$scratch/root
dpkg-deb -x "${deb[0]}" "$root"
for file in usr/bin/solbound usr/bin/solbound-import usr/bin/solbound-plot \
  usr/share/man/man1/solbound.1.gz usr/share/man/man1/solbound-import.1.gz \
  usr/share/man/man1/solbound-plot.1.gz usr/include/solbound/solbound.hpp \
  usr/lib/cmake/solbound/solboundConfig.cmake usr/share/doc/solbound/README.md; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done

# The example, run by the unpacked programs: the same files as the program of the build.
run=$scratch/example
cp -r "$root/usr/share/doc/solbound/examples" "$run"
(cd "$run" && "$root/usr/bin/solbound" > CONSOLE 2> warnings) || fail "solbound failed: $(cat "$run/warnings")"
expected=$source/tests/data/example-run/mode0
for file in "$expected"/*; do
  name=$(basename "$file")
  [ "$name" = STATUS ] || [ "$name" = INPUT.TXT ] || cmp "$file" "$run/$name" || fail "$name differs from the build's"
done
"$root/usr/bin/solbound-plot" "$run" || fail "solbound-plot failed"
[ -s "$run/report.html" ] || fail "solbound-plot wrote no report"
"$root/usr/bin/solbound-import" --version | grep -q '^solbound-import ' || fail "solbound-import --version"
if command -v man > /dev/null; then
  LC_ALL=C man -l "$root/usr/share/man/man1/solbound.1.gz" 2> /dev/null | grep -q -- '--exact-bounds' ||
    fail "the unpacked man page of solbound does not read"
fi

# The module from the package's own place, found by the interpreter it was built for.
if [ -n "$python" ]; then
  PYTHONPATH=$root/usr/lib/python3/dist-packages "$python" - "$run" "$root" << 'PY' ||
import sys
import solbound
assert solbound.__file__.startswith(sys.argv[2]), solbound.__file__
e = solbound.evaluate_run(sys.argv[1])
assert len(e) == 40 and e.frequency[0] == 50e6, (len(e), e.frequency[0])
PY
    fail "the unpacked Python module"
fi
echo "debian package: $(basename "${deb[0]}") unpacked and the example run; Depends: $depends"
