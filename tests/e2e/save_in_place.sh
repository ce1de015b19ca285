#!/usr/bin/env bash
# A user in a file's group saves a group-writable file that root owns, in a shared folder
# (mode 1777): a new file would be the user's own, so the file is written in place and keeps
# its owner, group and inode; the backup made meanwhile is gone afterwards.
source "$(dirname "$0")/lib.sh"

run_as_nobody || { echo "SKIP: needs root to run as another user"; exit 0; }
default_colors $'[Main]\nsplash=1\n'
chmod 644 "$work/bin/quillet.ini"
mkdir -m 1777 "$work/shared"
doc="$work/shared/doc.txt"
printf 'one\n' >"$doc"
chown root:nogroup "$doc"
chmod 664 "$doc"
before=$(stat -c '%i %U %G %a' "$doc")

start_app "$doc"
win=$(wait_window "doc\.txt - Quillet") || fail "main window did not appear"
focus "$win"
xdotool type --delay 20 x
xdotool key --clearmodifiers ctrl+s
sleep 0.5
! xdotool search --onlyvisible --name "^Quillet - Save$" >/dev/null 2>&1 || fail "the save failed"
[ "$(cat "$doc")" = "xone" ] || fail "saved: $(cat "$doc")"
after=$(stat -c '%i %U %G %a' "$doc")
[ "$after" = "$before" ] || fail "the file was '$before', is '$after'"
[ "$(stat -c %a "$HOME/.cache/quillet")" = 700 ] || fail "backup folder not private"
[ -z "$(ls -A "$HOME/.cache/quillet")" ] || fail "backup left: $(ls -A "$HOME/.cache/quillet")"
[ "$(ls -A "$work/shared")" = "doc.txt" ] || fail "left in the folder: $(ls -A "$work/shared")"
xdotool key --clearmodifiers alt+F4
wait_exit 5 || fail "the program did not end after Alt+F4"
echo "PASS"
