#!/usr/bin/env bash
# An unmodified file deleted from a shell while it is open: the window now holds the only
# copy, so Alt+F4 asks to save, and Yes writes the file again at its name.
source "$(dirname "$0")/lib.sh"

default_colors $'[Main]\nsplash=1\n'
doc="$work/only copy.txt"
printf 'first\r\nsecond\r\n' >"$doc"
cp "$doc" "$work/expected"

start_app "$doc"
win=$(wait_window "only copy\.txt - Quillet") || fail "main window did not appear"
sleep 0.5
rm "$doc"
sleep 1
focus "$win"
shot deleted_while_open
xdotool key --clearmodifiers alt+F4
box=$(wait_window "^Quillet - Save$") || fail "Alt+F4 did not ask: the only copy would be lost"
focus "$box"
xdotool key --clearmodifiers y
wait_exit 10 || fail "the program did not end after the save"
cmp "$doc" "$work/expected" || fail "the file was not written again as it was"
echo "PASS"
