#!/usr/bin/env bash
# The find dialog's history never completes what is typed: with "fopen" in the history, "fo"
# typed letter by letter and Enter finds "fo". The match found is then typed over and saved,
# so the bytes on disk tell which text was searched for.
source "$(dirname "$0")/lib.sh"

doc="$work/history.c"
printf 'fo;\nfopen;\n' >"$doc"
default_colors $'[Search History]\n0=fopen\n'

start_app "$doc"
win=$(wait_window "history\.c - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
k() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

k ctrl+f
dlg=$(wait_window "Find Text - Quillet") || fail "the find dialog did not appear"
focus "$dlg"
xdotool type --delay 150 'fo'
sleep 0.3
shot find_history_typed
k Return
sleep 0.5
focus "$win"
xdotool type --delay 60 'X'
k ctrl+s
sleep 0.5
printf 'X;\nfopen;\n' >"$work/expected"
cmp "$doc" "$work/expected" || { cat "$doc" >&2; fail "the search was not for the text typed"; }
k alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"
echo "PASS"
