#!/usr/bin/env bash
# Another program writes a NUL byte into the file while the user's edits are unsaved. Ctrl+S
# must not call the text binary and lock the user out: it asks about the outside change, and
# Yes writes the user's text.
source "$(dirname "$0")/lib.sh"

default_colors $'[Main]\nsplash=1\n'
doc="$work/notes.txt"
printf 'one\n' >"$doc"

start_app "$doc"
win=$(wait_window "notes\.txt - Quillet") || fail "main window did not appear"
focus "$win"
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 30 'mine '
sleep 0.3
printf 'other\0program' >"$doc"
sleep 0.5

focus "$win"
xdotool key --clearmodifiers ctrl+s
box=$(wait_window "^Quillet - Save$") || fail "no question"
shot nul_written_by_another_program
focus "$box"
xdotool key --clearmodifiers y
sleep 0.5
[ "$(cat "$doc")" = "mine one" ] || fail "the text was not saved: $(od -c "$doc" | head -2)"

focus "$win"
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4 (a question left?)"
echo "PASS"
