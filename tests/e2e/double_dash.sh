#!/usr/bin/env bash
# "quillet -- -reverse" opens the file named "-reverse": after "--" no argument is an option,
# neither Quillet's nor Qt's (which would turn the window right-to-left).
source "$(dirname "$0")/lib.sh"

printf 'a file with an option for a name\n' >"$work/-reverse"
cd "$work"
start_app -- -reverse
win=$(wait_window "reverse - Quillet") || fail "main window did not appear"
title=$(xdotool getwindowname "$win")
[ "$title" = "$work/-reverse - Quillet" ] || fail "title is '$title'"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"
echo "PASS"
