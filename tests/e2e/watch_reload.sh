#!/usr/bin/env bash
# An unmodified document follows its file: written over in place, then replaced by a rename,
# it is reloaded on its own with the caret on the line it was on; our own save is no change.
source "$(dirname "$0")/lib.sh"

default_colors $'[Main]\nsplash=1\n'
doc="$work/doc.txt"
printf 'one\ntwo\nthree\n' >"$doc"

start_app "$doc"
win=$(wait_window "doc\.txt - Quillet") || fail "main window did not appear"
focus "$win"
xdotool key --clearmodifiers Down Down

printf 'ONE\nTWO\nTHREE\nFOUR\n' >"$doc"  # written in place
sleep 1.2
printf 'ONE\nTWO\nNEW THREE\nFOUR\n' >"$work/new.txt"
mv "$work/new.txt" "$doc"  # replaced
sleep 1.2

# The caret stayed on line 3: what is typed lands there, and the save asks nothing.
xdotool type --delay 20 X
xdotool key --clearmodifiers ctrl+s
sleep 0.5
! xdotool search --onlyvisible --name "^Quillet - Save$" >/dev/null 2>&1 || fail "a question came up: the reload did not take the file's new state"
[ "$(cat "$doc")" = $'ONE\nTWO\nXNEW THREE\nFOUR' ] || fail "saved: $(cat "$doc")"

# Our own save is not reloaded over what is typed next.
xdotool type --delay 20 Y
sleep 1.2
xdotool key --clearmodifiers ctrl+s
sleep 0.5
[ "$(cat "$doc")" = $'ONE\nTWO\nXYNEW THREE\nFOUR' ] || fail "after our own save: $(cat "$doc")"
xdotool key --clearmodifiers alt+F4
wait_exit 5 || fail "the program did not end after Alt+F4"
echo "PASS"
