#!/usr/bin/env bash
# Ctrl+D straight after the start, before any menu was opened: Delete File asks about the file
# named on the command line. Escape answers No and the file stays.
source "$(dirname "$0")/lib.sh"

doc="$work/keep.txt"
printf 'kept\n' >"$doc"

start_app "$doc"
win=$(wait_window "keep\.txt - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
k() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

k ctrl+d
box=$(wait_window "^Quillet - Delete File$") || fail "Ctrl+D did nothing before the File menu was opened"
shot delete_question
focus "$box"
k Escape
sleep 0.3
[ -f "$doc" ] || fail "the file went although the question was answered No"
focus "$win"
k alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"
echo "PASS"
