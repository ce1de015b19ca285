#!/usr/bin/env bash
# Opens a file of one 64 MB line (letters, then tabs, accented and wide characters at its
# end), presses End, types a letter, saves with Ctrl+S and quits: the file on disk is the line
# with the letter at its end, and the program's peak resident memory stayed within its own
# size (measured on an empty file) plus one and a half times the file's.
source "$(dirname "$0")/lib.sh"

# peak_kb: the running program's peak resident memory in kB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status"; }

# The program's own peak, on an empty file.
: >"$work/empty.txt"
start_app "$work/empty.txt"
win=$(wait_window "empty\.txt - Quillet") || fail "main window did not appear for the empty file"
sleep 1.3  # the splash window closes itself after a second
base=$(peak_kb)
focus "$win"
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4 (empty file)"

doc="$work/long line.txt"
{
  head -c 64000000 /dev/zero | tr '\0' 'k'
  printf 'tail\t\xc3\xa9\xe6\x97\xa5\xe6\x9c\xac\tend\n'
} >"$doc"
size=$(stat -c %s "$doc")
{
  head -c $((size - 1)) "$doc"
  printf 'Q\n'
} >"$work/expected"

start_app "$doc"
win=$(wait_window "long line\.txt - Quillet") || fail "main window did not appear"
sleep 1.3
focus "$win"
xdotool key --clearmodifiers End
xdotool type --delay 50 "Q"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 1 300); do
  [ "$(stat -c %s "$doc")" -gt "$size" ] && break
  sleep 0.1
done
[ "$(stat -c %s "$doc")" -gt "$size" ] || fail "the file was not saved"
shot long_line
peak=$(peak_kb)
xdotool key --clearmodifiers alt+F4
wait_exit 30 || fail "the program did not end after Alt+F4"

cmp "$doc" "$work/expected" || fail "the saved file is not the line with Q at its end"
limit=$((base + size * 3 / 2 / 1024))
echo "peak resident memory ${peak} kB: the program alone ${base} kB, the file $((size / 1024)) kB"
[ "$peak" -le "$limit" ] || fail "peak resident memory ${peak} kB is above ${limit} kB"
echo "PASS"
