#!/usr/bin/env bash
# Opens a C file, sets the C/C++ "Key" foreground to the red swatch in the colour dialog with
# the keyboard alone, and checks the pictures: the keywords turn red at once, and are still red
# after a restart. The dialog's own picture is taken at twice the size too (a HiDPI screen).
source "$(dirname "$0")/lib.sh"

default_colors $'[Main]\r\nsplash=1\r\n'

# Keywords only: no symbol or number, whose colours could be red already.
src="$work/keys.c"
printf 'int long short unsigned\nreturn static const int\nwhile for do int\n' >"$src"

# pixels PNG HUE-TEST: pixels of the text area (right of the edge, below the bars) whose
# colour passes the fx test.
pixels() {
  convert "$1" -crop "360x60+10+58" +repage -fx "$2" -format '%[fx:int(w*h*mean+0.5)]' info:
}
red() { pixels "$1" 'r>0.75 && g<0.25 && b<0.25 ? 1 : 0'; }
blue() { pixels "$1" 'b>0.75 && r<0.25 && g<0.25 ? 1 : 0'; }

picture() {
  local png="$work/$1.png"
  import -window "$2" "$png"
  [ -n "$E2E_OUT" ] && mkdir -p "$E2E_OUT" && cp "$png" "$E2E_OUT/config_$1.png"
  echo "$png"
}

# start_shown WHEN: starts the program on the file and focuses its window ($win).
start_shown() {
  start_app "$src"
  win=$(wait_window "keys\\.c - Quillet") || fail "main window did not appear $1"
  focus "$win"
  sleep 0.5
}

open_dialog() {
  # Alt+O opens the Options menu; "c", the mnemonic of Configuration alone, runs it.
  xdotool key --clearmodifiers alt+o; sleep 0.4
  xdotool key c
  wait_window "^Configuration - Quillet$" >/dev/null || fail "the configuration dialog did not open"
  sleep 0.5
}

start_shown "at first"
before=$(picture before "$win")
[ "$(blue "$before")" -gt 40 ] || fail "keywords are not blue at first"
[ "$(red "$before")" -lt 5 ] || fail "red before any change"

open_dialog
dlg=$(wait_window "^Configuration - Quillet$")
picture dialog "$dlg" >/dev/null
# The dialog opens on "C, C++" with the focus on the categories: Down five times is "Key";
# Tab twice reaches the swatches, Down Down Right is red, Space sets the foreground; back to
# the categories, where Enter is OK.
for _ in 1 2 3 4 5; do xdotool key Down; sleep 0.05; done
xdotool key Tab; sleep 0.1
xdotool key Tab; sleep 0.1
xdotool key Down Down Right; sleep 0.1
xdotool key space; sleep 0.2
picture dialog_red "$dlg" >/dev/null
xdotool key shift+Tab; sleep 0.1
xdotool key shift+Tab; sleep 0.1
xdotool key Return
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^Configuration - Quillet$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^Configuration - Quillet$" >/dev/null 2>&1 &&
  fail "the dialog stayed open after Enter"
sleep 0.5
after=$(picture after "$win")
[ "$(red "$after")" -gt 40 ] || fail "keywords did not turn red ($(red "$after") red pixels)"
[ "$(blue "$after")" -lt 5 ] || fail "blue keywords left after the change"
grep -q '^CPPaKey=255' "$work/bin/quillet.ini" || fail "CPPaKey=255 not in the settings file"

focus "$win"  # no window manager hands the focus back
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"

start_shown "after the restart"
again=$(picture restart "$win")
[ "$(red "$again")" -gt 40 ] || fail "keywords are not red after a restart"

# The dialog on a HiDPI screen: twice the size, and still on the screen whole.
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"
export QT_SCALE_FACTOR=2
start_shown "at scale 2"
open_dialog
dlg=$(wait_window "^Configuration - Quillet$")
picture dialog_x2 "$dlg" >/dev/null
eval "$(xdotool getwindowgeometry --shell "$dlg")"
[ "$WIDTH" -gt 700 ] && [ "$HEIGHT" -gt 600 ] || fail "the dialog did not scale (${WIDTH}x$HEIGHT)"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 900 ] ||
  fail "the dialog is not on the screen whole (${WIDTH}x$HEIGHT at $X,$Y)"
xdotool key Escape
sleep 0.3
focus "$win"
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"
echo "PASS"
