#!/bin/bash
# Replace All of "int" by "INT" (case matched) over the 100 MB C file of the benchmark corpus,
# in the editor (bench_replace: one undo step, then its undo) and with sed 's/int/INT/g' on the
# same file, side by side in one run. Best of RUNS runs of each. Also Find Next from the top
# for a text only a line added at the end holds, in MB/s of the file (best of the runs), beside
# grep -F looking for the same text in the file.
#
#   bench/replace_all.sh [BUILD_DIR] [FILE]     (default: build /tmp/corpus/c100.c;
#                                                make the corpus with ../shared/bench/make_corpus.sh)
set -euo pipefail

build=${1:-build}
file=${2:-/tmp/corpus/c100.c}
runs=${RUNS:-3}
exe=$build/bench/bench_replace
[ -x "$exe" ] || { echo "no $exe: build the bench_replace target first" >&2; exit 1; }
[ -f "$file" ] || { echo "no $file: run make_corpus.sh first" >&2; exit 1; }

mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
best_sed=
for _ in $(seq "$runs"); do
  s=$(date +%s.%N)
  sed 's/int/INT/g' "$file" >/dev/null
  e=$(date +%s.%N)
  t=$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f", e - s }')
  if [ -z "$best_sed" ] || awk -v a="$t" -v b="$best_sed" 'BEGIN { exit !(a < b) }'; then best_sed=$t; fi
done

best_grep=
for _ in $(seq "$runs"); do
  s=$(date +%s.%N)
  grep -c -F quillet_find_next_marker "$file" >/dev/null || true
  e=$(date +%s.%N)
  t=$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f", e - s }')
  if [ -z "$best_grep" ] || awk -v a="$t" -v b="$best_grep" 'BEGIN { exit !(a < b) }'; then best_grep=$t; fi
done

best_rep= best_undo= best_case= best_any= out=
for _ in $(seq "$runs"); do
  out=$("$exe" "$file")
  r=$(awk '/^replace all/ { print $3 }' <<<"$out")
  u=$(awk '/^undo/ { print $2 }' <<<"$out")
  if [ -z "$best_rep" ] || awk -v a="$r" -v b="$best_rep" 'BEGIN { exit !(a < b) }'; then best_rep=$r; fi
  if [ -z "$best_undo" ] || awk -v a="$u" -v b="$best_undo" 'BEGIN { exit !(a < b) }'; then best_undo=$u; fi
  fc=$(awk '/^find next case/ { print $4 }' <<<"$out")
  fa=$(awk '/^find next any/ { print $4 }' <<<"$out")
  if [ -z "$best_case" ] || awk -v a="$fc" -v b="$best_case" 'BEGIN { exit !(a < b) }'; then best_case=$fc; fi
  if [ -z "$best_any" ] || awk -v a="$fa" -v b="$best_any" 'BEGIN { exit !(a < b) }'; then best_any=$fa; fi
done

echo "Replace All \"int\" -> \"INT\" on $mb MB ($file), best of $runs:"
echo "$out" | sed 's/^/  last run: /'
printf '  sed s/int/INT/g  %6.3f s\n' "$best_sed"
printf '  Replace All      %6.3f s  (%.2fx sed)\n' "$best_rep" "$(awk -v a="$best_rep" -v b="$best_sed" 'BEGIN { print a / b }')"
printf '  its undo         %6.3f s  (%.2fx sed)\n' "$best_undo" "$(awk -v a="$best_undo" -v b="$best_sed" 'BEGIN { print a / b }')"
bytes=$(stat -c %s "$file")
printf '  Find Next to the end, case matched  %6.3f s  (%.0f MB/s)\n' "$best_case" "$(awk -v a="$best_case" -v b="$bytes" 'BEGIN { print b / a / 1e6 }')"
printf '  Find Next to the end, any case      %6.3f s  (%.0f MB/s)\n' "$best_any" "$(awk -v a="$best_any" -v b="$bytes" 'BEGIN { print b / a / 1e6 }')"
printf '  grep -c -F of the same text         %6.3f s  (%.0f MB/s)\n' "$best_grep" "$(awk -v a="$best_grep" -v b="$bytes" 'BEGIN { print b / a / 1e6 }')"
