#!/usr/bin/env bash
# A column block copied in one running window pastes as a column block in another: the
# block travels through the system clipboard in the program's own format.
source "$(dirname "$0")/lib.sh"

src="$work/a.txt"
dst="$work/b.txt"
printf 'abcd\nefgh\nijkl\n' >"$src"
printf '1234\n5678\n' >"$dst"
k() { xdotool key --clearmodifiers "$@"; sleep 0.15; }

start_app "$src"
pid_a=$app_pid
win_a=$(wait_window "a\.txt - Quillet") || fail "first window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win_a"
k ctrl+shift+c                      # column mode
k shift+Right shift+Right shift+Down # "ab" over "ef"
k ctrl+c

start_app "$dst"
win_b=$(wait_window "b\.txt - Quillet") || fail "second window did not appear"
sleep 1.3
focus "$win_b"
k Right Right
k ctrl+v
shot column_paste
k ctrl+s
sleep 0.5
k alt+F4
wait_exit 10 || fail "the second window did not end after Alt+F4"

app_pid=$pid_a
focus "$win_a"
k alt+F4
wait_exit 10 || fail "the first window did not end after Alt+F4"

printf '12ab34\n56ef78\n' >"$work/expected"
cmp "$dst" "$work/expected" || { od -c "$dst" >&2; fail "the pasted block is not a column"; }
cmp "$src" <(printf 'abcd\nefgh\nijkl\n') || fail "the source file changed"
echo "PASS"
