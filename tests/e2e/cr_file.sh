#!/usr/bin/env bash
# A file of lone CR line breaks, as old Macintosh programs write them: one letter typed and
# Ctrl+S keep every line break a lone CR.
source "$(dirname "$0")/lib.sh"

default_colors $'[Main]\nsplash=1\n'
doc="$work/mac.txt"
printf 'one\rtwo\rthree\r' >"$doc"

start_app "$doc"
win=$(wait_window "mac\.txt - Quillet") || fail "main window did not appear"
focus "$win"
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 30 Q
sleep 0.3
xdotool key --clearmodifiers ctrl+s
sleep 0.5
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4 (a question left?)"

printf 'Qone\rtwo\rthree\r' >"$work/expected"
cmp "$doc" "$work/expected" || fail "saved as $(od -c "$doc" | head -3)"
echo "PASS"
