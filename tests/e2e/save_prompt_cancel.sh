#!/usr/bin/env bash
# Types into an untitled document, Alt+F4, Yes to "Save changes", Esc in Save As: the program
# keeps running with the text. Then Alt+F4, Yes and a name in Save As: the text is on disk and
# the program ends.
source "$(dirname "$0")/lib.sh"

start_app
win=$(wait_window "Untitled - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
xdotool type --delay 60 'precious words'
sleep 0.3

xdotool key --clearmodifiers alt+F4
box=$(wait_window "^Quillet - Save$") || fail "no save-changes question"
focus "$box"
xdotool key --clearmodifiers Return          # Yes
dlg=$(wait_window "^Save As$") || fail "Yes did not open Save As"
focus "$dlg"
shot save_prompt_cancel
xdotool key --clearmodifiers Escape
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after Esc in Save As: the text is lost"
wait_window "Untitled - Quillet" >/dev/null || fail "the main window is gone"

focus "$win"
xdotool key --clearmodifiers alt+F4
box=$(wait_window "^Quillet - Save$") || fail "no save-changes question the second time"
focus "$box"
xdotool key --clearmodifiers Return
dlg=$(wait_window "^Save As$") || fail "no Save As the second time"
focus "$dlg"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "$work/kept.txt"
xdotool key --clearmodifiers Return
wait_exit 10 || fail "the program did not end after the document was saved"
[ "$(cat "$work/kept.txt")" = "precious words" ] || fail "saved text is '$(cat "$work/kept.txt" 2>/dev/null)'"
echo "PASS"
