#!/bin/bash
# A file of one line of MB megabytes (300 by default; base64 letters, or with --mixed tabs,
# accented and wide characters and stray bytes all along) opened by the real quillet binary
# under Xvfb: the window comes up, End, a letter typed, Ctrl+S, Alt+F4. Reports the time until
# the window is up, the time from End until the saved file has grown by the letter, the whole
# session's time, and the peak resident memory (/usr/bin/time -v) against the file's size.
# The latency of single steps on such a line (End, a caret step, a click, a scroll, a letter)
# is measured in-process by bench_long_line.
#
#   bench/long_line.sh [--mixed] [BUILD_DIR] [MB]   (defaults: build, 300)
set -euo pipefail

mixed=0
[ "${1:-}" = --mixed ] && { mixed=1; shift; }
build=${1:-build}
mb=${2:-300}
[ -x "$build/quillet" ] || { echo "no $build/quillet: build the quillet target first" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "needs Xvfb and xdotool" >&2; exit 1; }

# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_private_copy

doc=$work/long.txt
if [ "$mixed" = 1 ]; then
  python3 - "$doc" "$mb" <<'EOF'
import random, sys
pieces = [b"abc\t", "é".encode(), "日本".encode(), b"x" * 20, b"\t\t", b"\xff", b"z"]
random.seed(1)
chunk = b"".join(random.choice(pieces) for _ in range(200000))
size = int(sys.argv[2]) * 1000000
with open(sys.argv[1], "wb") as f:
    for _ in range(size // len(chunk)):
        f.write(chunk)
    f.write(chunk[: size % len(chunk)] + b"\n")
EOF
else
  head -c $((mb * 750000)) /dev/urandom | base64 -w0 >"$doc"
  echo >>"$doc"
fi
size=$(stat -c %s "$doc")
cat "$doc" >/dev/null # the file starts in the page cache

bench_start_xvfb

now() { date +%s%N; }
start=$(now)
/usr/bin/time -o "$work/v" -v "$exe" "$doc" >/dev/null 2>&1 &
app=$!
win=""
for _ in $(seq 1200); do
  win=$(xdotool search --onlyvisible --name 'long\.txt' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.05
done
[ -n "$win" ] || { echo "no window for the file" >&2; exit 1; }
opened=$(( ($(now) - start) / 1000000 ))
sleep 1.3 # the splash window closes itself after a second
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 0.3
edit=$(now)
xdotool key End
xdotool type "Q"
xdotool key ctrl+s
for _ in $(seq 6000); do
  [ "$(stat -c %s "$doc")" -gt "$size" ] && break
  sleep 0.01
done
saved=$(( ($(now) - edit) / 1000000 ))
xdotool key alt+F4
wait "$app" || true
total=$(( ($(now) - start) / 1000000 ))
rss=$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/v")
last=$(tail -c 2 "$doc" | head -c 1)
kind=$([ "$mixed" = 1 ] && echo "mixed" || echo "base64")
echo "one $kind line of $((size / 1000000)) MB: window up in $opened ms;" \
  "End, a letter, Ctrl+S saved in $saved ms; whole session $total ms"
awk -v r="$rss" -v s="$size" -v l="$last" 'BEGIN {
  printf "  peak RSS %.0f MB = %.2fx the file; last letter saved: %s\n", r / 1024, r * 1024 / s, l }'
