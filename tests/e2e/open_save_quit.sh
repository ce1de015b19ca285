#!/usr/bin/env bash
# Opens a CR LF file named on the command line, saves with Ctrl+S, quits with Alt+F4:
# the file is byte-for-byte as it was, and the settings went into the empty settings file
# beside the program (a copy that carries its settings along), not into the user's folder.
source "$(dirname "$0")/lib.sh"

: >"$work/bin/quillet.ini"

doc="$work/crlf file.txt"
printf 'first line\r\n\tindented\r\ntrailing spaces   \r\nlast\r\n' >"$doc"
cp "$doc" "$work/expected"

start_app "$doc"
win=$(wait_window "crlf file\.txt - Quillet") || fail "main window did not appear"
title=$(xdotool getwindowname "$win")
[ "$title" = "$doc - Quillet" ] || fail "title is '$title'"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
shot open_save_quit
xdotool key --clearmodifiers ctrl+s
sleep 0.5
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"

cmp "$doc" "$work/expected" || fail "the saved file differs"
[ -s "$work/bin/quillet.ini" ] || fail "no settings file beside the program"
grep -q "Last File=$doc" "$work/bin/quillet.ini" || fail "settings do not name the last file"
[ ! -e "$XDG_CONFIG_HOME/quillet" ] || fail "settings also went to $XDG_CONFIG_HOME/quillet"
leftovers=$(find "$work" -maxdepth 1 -name '*.tmp*' -o -maxdepth 1 -name '.*quillet*' | head -1)
[ -z "$leftovers" ] || fail "temporary file left behind: $leftovers"
echo "PASS"
