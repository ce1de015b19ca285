#!/usr/bin/env bash
# Replaces through the keyboard: Ctrl+R, a search text and a replacement, Enter, "Yes to All"
# in the confirm dialog, Ctrl+S: the bytes on disk have every occurrence replaced. Then one
# Ctrl+Z and Ctrl+S: the file is back to its original bytes.
source "$(dirname "$0")/lib.sh"

doc="$work/replace.c"
printf 'int main(void) {\n  int x = 1; /* int, print */\n  return x;\n}\nint y;\n' >"$doc"
cp "$doc" "$work/original"

start_app "$doc"
win=$(wait_window "replace\.c - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
k() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
t() { xdotool type --delay 60 "$1"; sleep 0.2; }

k ctrl+r
dlg=$(wait_window "Replace Text - Quillet") || fail "the replace dialog did not appear"
focus "$dlg"
t 'int'
k alt+r
t 'long'
shot replace_dialog
k Return
confirm=$(wait_window "Confirm Replace - Quillet") || fail "the confirm dialog did not appear"
focus "$confirm"
shot replace_confirm
k alt+a
sleep 0.5
focus "$win"
k ctrl+s
sleep 0.5
printf 'long main(void) {\n  long x = 1; /* long, prlong */\n  return x;\n}\nlong y;\n' >"$work/expected"
cmp "$doc" "$work/expected" || { cat "$doc" >&2; fail "the replaced file differs"; }

k ctrl+z
k ctrl+s
sleep 0.5
cmp "$doc" "$work/original" || { cat "$doc" >&2; fail "one undo did not give the original back"; }
k alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"
echo "PASS"
