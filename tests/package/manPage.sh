#!/usr/bin/env bash
# A man page against its program: it renders without a warning, and it names every option the
# program's --help names. Usage: manPage.sh PROGRAM PAGE. Exit status 77 (skipped) without groff.
set -euo pipefail
program=$1 page=$2
command -v groff > /dev/null || { echo "skipped: groff is not installed"; exit 77; }
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
# The page's text with the roff escapes of a minus undone.
text=$(sed 's/\\-/-/g' "$page")
missing=()
for option in $("$program" --help | grep -Eo -- '--[a-z][a-z-]*' | sort -u); do
  grep -qE -- "${option}([^a-z-]|\$)" <<< "$text" || missing+=("$option")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "$page does not name ${missing[*]}, which $(basename "$program") --help names" >&2
  exit 1
fi
echo "$page: renders cleanly and names every option of --help"
