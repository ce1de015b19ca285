#!/bin/bash
# Start, load, first paint and quit of a huge file by the real quillet binary, side by side
# with vim loading and quitting the same file in the same run: wall time (best of RUNS) and
# peak resident memory (/usr/bin/time -v). quillet closes its window after its first paint
# (QUILLET_QUIT_AFTER_PAINT) and runs offscreen with the default colours (highlighting on). With --gb it then makes a file of ten copies and, under Xvfb, opens it,
# goes to its end (Ctrl+End), types a letter there, saves (Ctrl+S) and quits, reporting the
# time and the peak resident memory of the whole session.
#
#   bench/huge_file.sh [--gb] [BUILD_DIR] [FILE]   (defaults: build, /tmp/corpus/c100.c)
set -euo pipefail

gb=0
[ "${1:-}" = --gb ] && { gb=1; shift; }
build=${1:-build}
file=${2:-/tmp/corpus/c100.c}
runs=${RUNS:-3}
[ -x "$build/quillet" ] || { echo "no $build/quillet: build the quillet target first" >&2; exit 1; }
[ -r "$file" ] || { echo "no $file: run make_corpus.sh first" >&2; exit 1; }
command -v vim >/dev/null || { echo "vim is not installed" >&2; exit 1; }

# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_private_copy
cat "$file" >/dev/null # both programs start with the file in the page cache

# run NAME COMMAND...: prints "NAME best-seconds peak-KB".
run() {
  local name=$1 best=999 peak=0
  shift
  for _ in $(seq "$runs"); do
    /usr/bin/time -o "$work/v" -v "$@" >/dev/null 2>&1 </dev/null || true
    local t rss
    t=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
          for (i = 1; i <= n; ++i) s = s * 60 + p[i]; print s }' "$work/v")
    rss=$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/v")
    best=$(awk -v a="$t" -v b="$best" 'BEGIN { print (a < b) ? a : b }')
    ((rss > peak)) && peak=$rss
  done
  echo "$name $best $peak"
}

mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.0f", b / 1e6 }')
lines=$(wc -l <"$file")
echo "$(basename "$file"): $mb MB, $lines lines; best of $runs runs"
{
  run vim vim -u NONE -i NONE -es -c q "$file"
  run quillet env QT_QPA_PLATFORM=offscreen QUILLET_QUIT_AFTER_PAINT=1 "$exe" "$file"
} | awk '{ t[NR] = $2; printf "  %-8s %6.2f s  %7.0f MB peak RSS\n", $1, $2, $3 / 1024 }
         END { if (t[1] > 0) printf "  quillet / vim: %.2fx the time\n", t[2] / t[1] }'

[ "$gb" = 1 ] || exit 0
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "--gb needs Xvfb and xdotool" >&2; exit 1; }
big=$work/big.c
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$file"; done >"$big"
size=$(stat -c %s "$big")
bench_start_xvfb
start=$(date +%s%N)
/usr/bin/time -o "$work/v" -v "$exe" "$big" >/dev/null 2>&1 &
app=$!
win=""
for _ in $(seq 600); do
  win=$(xdotool search --onlyvisible --name 'big\.c' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window for the 1 GB file" >&2; exit 1; }
opened=$(( ($(date +%s%N) - start) / 1000000 ))
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 0.5
# Keys go to the focused window (XTEST), as a user's would.
xdotool key ctrl+End
sleep 1
xdotool type "Q"
sleep 0.5
xdotool key ctrl+s
# Saved once the file has grown by the letter.
for _ in $(seq 600); do
  [ "$(stat -c %s "$big")" -gt "$size" ] && break
  sleep 0.1
done
sleep 0.5
xdotool key alt+F4
wait "$app" || true
total=$(( ($(date +%s%N) - start) / 1000000 ))
rss=$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/v")
last=$(tail -c 2 "$big" | head -c 1)
echo "1 GB file ($((size / 1000000)) MB): window up in $opened ms; Ctrl+End, a letter, Ctrl+S," \
  "Alt+F4 in $total ms"
echo "  peak RSS $((rss / 1024)) MB; saved $(stat -c %s "$big") bytes, last letter '$last'"
