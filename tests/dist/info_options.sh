#!/usr/bin/env bash
# quillet and quillet-export answer --help and --version without a display, exit 0 and print
# the project's version; every option the help names is in the manual page.
#   tests/dist/info_options.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# No display at all, and Qt forced onto X: a program that started the toolkit would abort.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }

for prog in "$build/quillet" "$build/tools/export/quillet-export"; do
  name=$(basename "$prog")
  out=$(nodisplay "$prog" --version) || fail "$name --version exited with $?"
  [ "$out" = "$name $version" ] || fail "$name --version printed '$out', not '$name $version'"
  help=$(nodisplay "$prog" --help) || fail "$name --help exited with $?"
  [[ "$help" == Usage:* ]] || fail "$name --help does not start with its usage: $help"
  [ "$(nodisplay "$prog" -h)" = "$help" ] || fail "$name -h differs from --help"
  # A help that cannot be written is an error, not a silent success.
  if nodisplay "$prog" --help >/dev/full 2>/dev/null; then fail "$name --help >/dev/full exited 0"; fi

  # The options: the words starting with "-" at the start of the help's option lines, and
  # those of the usage line.
  options=$(printf '%s\n' "$help" | grep -oE '(^  |[[ |]|, )--?[a-z][a-z0-9-]*' |
            grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u)
  [ "$(wc -l <<<"$options")" -ge 3 ] || fail "$name: too few options found in its help: $options"
  page=$(LC_ALL=C MANWIDTH=200 man -l "$build/dist/$name.1" 2>/dev/null)
  for o in $options; do
    grep -qe "$o" <<<"$page" || fail "$name: option $o of --help is not in its manual page"
  done
  grep -q "Quillet $version" <<<"$page" || fail "$name: the manual page does not name version $version"
  grep -q "EXIT STATUS" <<<"$page" || fail "$name: the manual page has no exit status"
done

# quillet --help names the manual F1 opens: the build folder's copy, which names the version.
manual=$(nodisplay "$build/quillet" --help | sed -n 's/^The user manual (F1): //p')
[ "$manual" = "$(cd "$build" && pwd)/manual.html" ] || fail "--help names the manual '$manual'"
grep -q "Quillet $version" "$manual" || fail "the manual does not name version $version"
echo "PASS"
