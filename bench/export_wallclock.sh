#!/bin/bash
# Wall-clock speed and peak memory of the real quillet-export binary, to confirm the in-process
# figures of bench_highlighters: each format on ~20 MB of concatenated /usr/include headers
# written to /dev/null (best of RUNS runs, hyperfine when installed), then the maximum resident
# set size on the 20 MB file and on a 200 MB file (the same text ten times).
#
#   bench/export_wallclock.sh [BUILD_DIR]      (default: build)
set -euo pipefail

build=${1:-build}
exe=$build/tools/export/quillet-export
runs=${RUNS:-5}
[ -x "$exe" ] || { echo "no $exe: build the quillet-export target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
small=$work/headers.h
large=$work/headers200.h
find /usr/include -name '*.h' -o -name '*.hpp' | LC_ALL=C sort | xargs cat 2>/dev/null |
  head -c $((20 << 20)) >"$small" || true
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$small"; done >"$large"
mb=$(awk -v b="$(stat -c %s "$small")" 'BEGIN { printf "%.1f", b / 1048576 }')

echo "quillet-export on $mb MB of C/C++ headers, output to /dev/null:"
for format in html ansi tokens; do
  if command -v hyperfine >/dev/null; then
    hyperfine -N -w 1 -r "$runs" --export-json "$work/h.json" \
      "$exe --format $format -o /dev/null $small" >/dev/null
    best=$(python3 -c \
      "import json; print(min(json.load(open('$work/h.json'))['results'][0]['times']))")
  else
    best=99
    for _ in $(seq "$runs"); do
      start=$(date +%s%N)
      "$exe" --format "$format" -o /dev/null "$small"
      t=$(( $(date +%s%N) - start ))
      best=$(awk -v a="$t" -v b="$best" 'BEGIN { a /= 1e9; print (a < b) ? a : b }')
    done
  fi
  awk -v f="$format" -v t="$best" -v mb="$mb" \
    'BEGIN { printf "  %-7s %6.0f ms  %5.0f MB/s\n", f, t * 1000, mb / t }'
done

echo "peak memory (max RSS):"
for input in "$small" "$large"; do
  for format in html ansi tokens; do
    /usr/bin/time -o "$work/v" -v "$exe" --format "$format" -o /dev/null "$input"
    rss=$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/v")
    size=$(awk -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.0f", b / 1048576 }')
    printf "  %4s MB input, %-7s %6s KB\n" "$size" "$format" "$rss"
  done
done
