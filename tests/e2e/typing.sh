#!/usr/bin/env bash
# Types into a file through the keyboard: ASCII and non-ASCII text, Backspace over a wide
# character and back to the shallower indentation, Return with auto-indent, Ctrl+Z and
# Ctrl+Shift+Z, then saves with Ctrl+S and quits with Alt+F4: the bytes on disk are exact.
source "$(dirname "$0")/lib.sh"

doc="$work/typing.c"
printf 'start\n' >"$doc"

start_app "$doc"
win=$(wait_window "typing\.c - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
k() { xdotool key --clearmodifiers "$@"; sleep 0.1; }
t() { xdotool type --delay 60 "$1"; sleep 0.2; }
# A character outside the keyboard map is typed through a keycode xdotool remaps first; the
# program must see the new map before the key, so such characters go one at a time.
u() { local c; for c in "$@"; do xdotool type --delay 200 "$c"; sleep 0.4; done; }

k End Return
t '    if (x) {'
k Return                 # the new line takes the four spaces
t 'h'; u 'é'; t 'llo'; u '中'
k BackSpace              # removes the whole three-byte character
t ' '; u 'ß'
k ctrl+z                 # takes the ß back
k ctrl+shift+z           # and gives it again
k Return BackSpace       # unindents to the shallowest line above: column 1
t '}'
shot typing
k ctrl+s
sleep 0.5
k alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"

printf 'start\n    if (x) {\n    h\xc3\xa9llo \xc3\x9f\n}\n' >"$work/expected"
cmp "$doc" "$work/expected" || { od -c "$doc" >&2; fail "the saved file differs"; }
echo "PASS"
