#!/usr/bin/env bash
# A file another program appended to after it was opened: Ctrl+S asks first. No writes nothing
# and keeps the text modified; Yes writes the text over the other program's change.
source "$(dirname "$0")/lib.sh"

default_colors $'[Main]\nsplash=1\n'
doc="$work/doc.txt"
printf 'one\n' >"$doc"

# save_and_answer KEY: Ctrl+S in the main window; the question must come, KEY answers it.
save_and_answer() {
  focus "$win"
  xdotool key --clearmodifiers ctrl+s
  local box
  box=$(wait_window "^Quillet - Save$") || fail "no question before overwriting the changed file"
  focus "$box"
  xdotool key --clearmodifiers "$1"
  sleep 0.5
  ! xdotool search --onlyvisible --name "^Quillet - Save$" >/dev/null 2>&1 ||
    fail "the question is still open after '$1'"
}

start_app "$doc"
win=$(wait_window "doc\.txt - Quillet") || fail "main window did not appear"
focus "$win"
xdotool type --delay 20 x
printf 'appended\n' >>"$doc"
sleep 0.3

save_and_answer n
[ "$(cat "$doc")" = $'one\nappended' ] || fail "No wrote the file: $(cat "$doc")"
# Still modified: the next save asks again.
save_and_answer y
[ "$(cat "$doc")" = "xone" ] || fail "Yes did not write the text: $(cat "$doc")"

# Saved: closing asks nothing.
focus "$win"
xdotool key --clearmodifiers alt+F4
wait_exit 5 || fail "the program did not end after Alt+F4 (a question left?)"
echo "PASS"
