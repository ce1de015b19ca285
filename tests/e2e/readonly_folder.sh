#!/usr/bin/env bash
# Runs the program from a folder it cannot write: the settings go to the user's configuration
# folder, which is created private on the first exit, and come back at the next start.
source "$(dirname "$0")/lib.sh"

run_as_nobody || true  # root writes anywhere: the program runs as an unprivileged user
chmod 555 "$work/bin"

start_app
win=$(wait_window "Untitled - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
xdotool key --clearmodifiers ctrl+bracketright ctrl+bracketright  # line spacing 2
sleep 0.3
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4 (settings not saved?)"

ini="$XDG_CONFIG_HOME/quillet/quillet.ini"
[ -s "$ini" ] || fail "no settings file at $ini"
[ ! -e "$work/bin/quillet.ini" ] || fail "settings file written beside the program"
mode=$(stat -c %a "$XDG_CONFIG_HOME/quillet")
[ "$mode" = 700 ] || fail "settings folder has mode $mode"
grep -q "Line Spacing=2" "$ini" || fail "line spacing not saved: $(grep 'Line Spacing' "$ini")"

start_app
win=$(wait_window "Untitled - Quillet") || fail "second run: no window"
sleep 1.3
focus "$win"
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the second run did not end"
grep -q "Line Spacing=2" "$ini" || fail "line spacing not read back"
echo "PASS"
