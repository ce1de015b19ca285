#!/usr/bin/env bash
# Options survive a restart: the first run opens a file (a recent file), turns line numbers
# on, sets the tab width and the font size; the second run finds them applied (it writes back
# what it applied, and F4 reopens the recent file), and a screenshot shows the menus, tool bar
# and status bar.
source "$(dirname "$0")/lib.sh"

doc="$work/notes.txt"
printf 'one\ttwo\n' >"$doc"
ini="$work/bin/quillet.ini"
printf '[Main]\r\nsplash=1\r\n' >"$ini"
k() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

start_app "$doc"
win=$(wait_window "notes\.txt - Quillet") || fail "first run: no window"
focus "$win"
# A menu opens with its first item highlighted.
k alt+v Down Down Return                   # View > Line Numbers
k alt+o Down Down Down Down Return         # Options > Tab Width...
k ctrl+a; xdotool type 3; k Return
focus "$win"                               # without a window manager, focus stays put
k alt+v Down Down Down Down Down Return    # View > Set Font...
sleep 1
k Tab Tab; xdotool type 14; k Return       # the size field of the font dialog
focus "$win"
k alt+F4
wait_exit 10 || fail "first run did not end"
grep -q '^Line No.=1' "$ini" || fail "first run: line numbers not saved"
grep -q '^Tab Width=3' "$ini" || fail "first run: tab width not saved"
grep -q '^Size=14' "$ini" || fail "first run: font size not saved"
grep -q "^1=$doc" "$ini" || fail "first run: recent file not saved"

start_app
win=$(wait_window "Untitled - Quillet") || fail "second run: no window"
focus "$win"
k F4                                       # Quick Open: the most recent file
xdotool search --name "notes\.txt - Quillet" >/dev/null || fail "second run: F4 did not open the recent file"
win=$(wait_window "notes\.txt - Quillet")
focus "$win"
k alt+o
shot options_menu
k Escape
k alt+F4
wait_exit 10 || fail "second run did not end"
grep -q '^Line No.=1' "$ini" || fail "second run: line numbers not applied"
grep -q '^Tab Width=3' "$ini" || fail "second run: tab width not applied"
grep -q '^Size=14' "$ini" || fail "second run: font size not applied"
echo "PASS"
