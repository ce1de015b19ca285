#!/usr/bin/env bash
# The first start, with no settings file anywhere: C keywords are blue (the default colours are
# the program's own, no file holds them), the window carries the class and the icon the desktop
# entry names, so desktops group it under its launcher, and at the exit the settings go to
# $XDG_CONFIG_HOME/quillet, never beside the program.
source "$(dirname "$0")/lib.sh"
desktop="$(dirname "$0")/../../dist/org.quillet.Quillet.desktop"

src="$work/keys.c"
printf 'int long short unsigned\nreturn static const int\nwhile for do int\n' >"$src"
start_app "$src"
win=$(wait_window "keys\\.c - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
import -window "$win" "$work/first.png"
[ -n "$E2E_OUT" ] && mkdir -p "$E2E_OUT" && cp "$work/first.png" "$E2E_OUT/first_start.png"
blue=$(blue_pixels "$work/first.png")
[ "$blue" -gt 40 ] || fail "keywords are not blue at the first start ($blue blue pixels)"

# WM_CLASS is "instance", "class"; the class is what StartupWMClass names.
wm_class=$(xprop -id "$win" WM_CLASS)
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$class" ] || fail "no StartupWMClass in $desktop"
[[ "$wm_class" == *", \"$class\"" ]] || fail "window class is $wm_class, the launcher says $class"
# The icon reaches the window manager in the sizes of the icon theme (Qt leaves out 256 px,
# which would not fit in one X request).
sizes=$(xprop -id "$win" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u)
for size in 16 32 48 64 128; do
  grep -qx "Icon ($size x $size)" <<<"$sizes" || fail "no ${size}px window icon; has: $sizes"
done

xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the program did not end after Alt+F4"
ini="$XDG_CONFIG_HOME/quillet/quillet.ini"
[ -s "$ini" ] || fail "no settings file at $ini"
[ ! -e "$work/bin/quillet.ini" ] || fail "a settings file was written beside the program"
grep -q '^CPPaKey=16711680' "$ini" || fail "the default keyword colour was not saved"
echo "PASS"
