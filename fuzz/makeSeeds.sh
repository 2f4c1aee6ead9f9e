#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/ from the bundled
# example, the three-point test fixture and a few texts of the reader tests. The output is
# deterministic; rerun it after the example or the fixtures change, and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus
rm -rf "$out"
mkdir -p "$out"/{freeFormatReader,runSettings,readingFile,runEvaluation,journalImage}

example=examples
fixture=tests/data/driver/three-points

# The free-format reader takes its reads from the last bytes of an input: the last byte is the
# number of reads (1 + b % 6), then per read, going backwards, a byte whose lowest bit chooses
# integers, and a byte with the count (b % 8).
settingsReads='\x01\x00\x05\x00\x01\x01\x01\x01\x03'  # integer, integer, 5 reals, 1 real
pointReads='\x03\x00\x03\x00\x03\x00\x03\x00\x03\x00\x03\x00\x05'  # six reads of 3 reals
reader() {  # name, text (printf format), reads
  printf -- "$2$3" > "$out/freeFormatReader/$1"
}
for dir in "$example" "$fixture"; do
  tag=$(basename "$dir")
  { cat "$dir/INPUT.TXT"; printf "$settingsReads"; } > "$out/freeFormatReader/$tag-input"
  { head -n 12 "$dir/ME.ME"; printf "$pointReads"; } > "$out/freeFormatReader/$tag-me"
done
reader separators '1\t2,3 , 4\r\n1 2\n\n   \t\n3\n' "$pointReads"
reader forms '-3.5 .5 5. 1.0E+06 2e-3 +7\n1.2.3 1e inf 3*1.0 1,,2\n' "$pointReads"
reader integers '+0042\n-1 9\n2147483648\n1.0\n' '\x01\x01\x02\x01\x01\x01\x01\x01\x03'
reader limits '1.000000059604644775390625000001 1e39 -1e39 1e-50 -0.0 0\n' "$pointReads"
reader binary '\x01\xff\r\r\n\x00 5\n' "$pointReads"

# INPUT.TXT as it is.
cp "$example/INPUT.TXT" "$out/runSettings/example"
cp "$fixture/INPUT.TXT" "$out/runSettings/three-points"
printf '0\r\n501\r\n0.01, 0.02, 0.01, 1, 1\r\n5E-05\r\n' > "$out/runSettings/crlf-commas"
printf '2\n\n\n3 extra\n1E39 -1E39 0 -0 1e-45\n0\n' > "$out/runSettings/extremes"

# A reading file: the last byte chooses the number of points (b % 6 below 200), the byte before
# it the resolution factor.
for name in SH.SC OP.OC LD.LD ME.ME; do
  { head -n 10 "$example/$name"; printf '\x00\x05'; } > "$out/readingFile/example-$name"
  { cat "$fixture/$name"; printf '\x01\x03'; } > "$out/readingFile/three-points-$name"
done
printf '  1000.0  -1.23E-02  5.67E-01\r\n\r\n  1000.0 -1.2345E99 5.6789E99\n\n\x06\x02' \
  > "$out/readingFile/columns"

# A whole run, raw: the five files separated by NUL bytes.
raw() {  # name, directory, optional replacement of INPUT.TXT
  local dir=$2
  {
    if [ $# -ge 3 ]; then printf -- "$3"; else cat "$dir/INPUT.TXT"; fi
    for name in SH.SC OP.OC LD.LD ME.ME; do printf '\0'; cat "$dir/$name"; done
  } > "$out/runEvaluation/$1"
}
raw example "$example"
raw example-impedance "$example" '1\n40\n0.01 0.02 0.01 1.0 1.0\n0.00005\n'
raw example-degenerate "$example" '0\n40\n0 0 0 0 0\n0\n'
raw three-points "$fixture"
# Open equal to short: every point is undefined.
{
  printf '0\n3\n0.01 0.02 0.01 1 1\n5E-05\n'
  for name in SH.SC SH.SC LD.LD ME.ME; do printf '\0'; cat "$fixture/$name"; done
} > "$out/runEvaluation/open-equals-short"
# Structured: a first byte of 0x80 or above; the bytes after it drive the decoder.
printf '\x80' > "$out/runEvaluation/structured-ordinary"
{ printf '\x80'; cat "$fixture/ME.ME"; } > "$out/runEvaluation/structured-fixture"
{ printf '\xff'; head -c 2000 "$example/OP.OC"; } > "$out/runEvaluation/structured-example"

# Journal images: a first byte choosing sealing (bit 0) and applying (bit 1), then a 48-byte
# header (magic, state, size, count, checksum, padding; the target fills in size and checksum
# when it seals) and the records (data length, name length, flags, name, data).
le() {  # bytes, value: the value little-endian as printf escapes
  local k value=$2
  for ((k = 0; k < $1; ++k)); do printf '\\x%02x' $((value & 255)); value=$((value >> 8)); done
}
record() {  # name, data
  printf "$(le 4 ${#2})$(le 2 ${#1})$(le 2 0)%s%s" "$1" "$2"
}
image() {  # seed name, first byte, state, count, then name and data of each record
  local seed=$1 first=$2 state=$3 count=$4
  shift 4
  {
    printf "$first%s%s" SBJOURN1 "$state"
    printf "$(le 8 0)$(le 8 "$count")$(le 8 0)$(le 8 0)"
    while [ $# -ge 2 ]; do record "$1" "$2"; shift 2; done
  } > "$out/journalImage/$seed"
}
line=$'  150.00       93.5279083\r\n'
image complete '\x03' COMPLETE 3 RTEVO.TXT "$line" 150R.TXT "$line" TEMP.TXT '+0 +0'
image writing '\x03' 'WRITING ' 2 150A.TXT '' PTEVO.TXT "$line"
image foreign '\x03' COMPLETE 2 INPUT.TXT '0' run.sh 'echo'
image applied '\x01' 'APPLIED ' 1 -5R.TXT "$line"
image raw '\x00' COMPLETE 1 2450A.TXT "$line"
