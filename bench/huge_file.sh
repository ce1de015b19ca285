#!/bin/bash
# Start, load, first paint and quit of a huge file by the real quillet binary, side by side
# with vim loading and quitting the same file in the same run: wall time (best of RUNS) and
# peak resident memory (/usr/bin/time -v). quillet closes its window after its first paint
# (QUILLET_QUIT_AFTER_PAINT), runs offscreen and with fresh default settings (highlighting on).
#
#   bench/huge_file.sh [BUILD_DIR] [FILE]   (defaults: build, /tmp/corpus/c100.c)
set -euo pipefail

build=${1:-build}
file=${2:-/tmp/corpus/c100.c}
exe=$build/quillet
runs=${RUNS:-3}
[ -x "$exe" ] || { echo "no $exe: build the quillet target first" >&2; exit 1; }
[ -r "$file" ] || { echo "no $file: run make_corpus.sh first" >&2; exit 1; }
command -v vim >/dev/null || { echo "vim is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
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
  run quillet env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    QT_QPA_PLATFORM=offscreen QUILLET_QUIT_AFTER_PAINT=1 "$exe" "$file"
} | awk '{ t[NR] = $2; printf "  %-8s %6.2f s  %7.0f MB peak RSS\n", $1, $2, $3 / 1024 }
         END { if (t[1] > 0) printf "  quillet / vim: %.2fx the time\n", t[2] / t[1] }'
