#!/bin/bash
# Printing to PDF with the real quillet-export binary: a C file of 100,000 lines (and of 25,000
# and 50,000 to show the cost grows linearly with the lines) printed with colours on A4, wall
# clock and processor time (user + system; best of RUNS runs; the wall clock also counts waiting
# for a processor on a busy machine) and peak memory (maximum resident set size).
#
#   bench/print_pdf.sh [BUILD_DIR]      (default: build)
set -euo pipefail

build=${1:-build}
exe=$build/tools/export/quillet-export
runs=${RUNS:-3}
[ -x "$exe" ] || { echo "no $exe: build the quillet-export target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Lines of ordinary C: comments, declarations, strings, numbers and a long line now and then.
awk -v n=100000 'BEGIN {
  for (i = 1; i <= n; i++) {
    m = i % 10
    if (m == 0) printf "/* block %d: the helpers below keep their state in the range */\n", i
    else if (m == 1) printf "static int counter_%d = %d;\n", i, i * 7
    else if (m == 2) printf "int helper_%d(int value, const char* name) {\n", i
    else if (m == 3) printf "  if (value > %d && name != NULL) return printf(\"%%s=%%d\\n\", name, value);\n", i
    else if (m == 4) printf "  for (int k = 0; k < value; ++k) counter_%d += k * 0x%x;\n", i - 3, i
    else if (m == 5) printf "  return counter_%d; // the running total of calls, words and the rest of a longer comment that wraps\n", i - 4
    else if (m == 6) printf "}\n"
    else if (m == 7) printf "\n"
    else if (m == 8) printf "#define LIMIT_%d (%d * 2 + 1)\n", i, i
    else printf "typedef struct { double x, y; char tag[%d]; } point_%d;\n", i % 64 + 1, i
  }
}' >"$work/100000.c"
head -n 25000 "$work/100000.c" >"$work/25000.c"
head -n 50000 "$work/100000.c" >"$work/50000.c"

echo "quillet-export --format pdf (A4, colours, wrapping), best of $runs:"
for n in 25000 50000 100000; do
  best=99999
  cpu=99999
  for _ in $(seq "$runs"); do
    /usr/bin/time -o "$work/v" -v "$exe" --format pdf -o "$work/out.pdf" "$work/$n.c" 2>/dev/null
    t=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
          for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/v")
    c=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/v")
    best=$(awk -v a="$t" -v b="$best" 'BEGIN { print (a < b) ? a : b }')
    cpu=$(awk -v a="$c" -v b="$cpu" 'BEGIN { print (a < b) ? a : b }')
    rss=$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/v")
  done
  pages=$(pdfinfo "$work/out.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  size=$(stat -c %s "$work/out.pdf")
  printf "  %6d lines  %5s pages  wall %6.2f s  cpu %6.2f s  peak %6d KB  PDF %5.1f MB\n" "$n" \
    "${pages:-?}" "$best" "$cpu" "$rss" "$(awk -v b="$size" 'BEGIN { print b / 1048576 }')"
done
