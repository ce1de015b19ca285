#!/usr/bin/env bash
# Installs the Debian package on this machine with apt-get, checks the installed program, then
# purges it and checks that nothing is left. It changes the system, so it runs only when asked
# for, on a machine meant to be thrown away: as root with QUILLET_PACKAGE_TEST=1 in the
# environment (.ci/run sets it on CI's machine). Otherwise it says so and exits 77, which
# ctest counts as skipped. It refuses to run where a quillet package or a /usr/bin/quillet is
# already there, unless it is the package of an earlier run of this test that was stopped
# before its purge (a marker file says so).
#   tests/dist/install_deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd) version=$2
here=$(cd "$(dirname "$0")" && pwd)
id=org.quillet.Quillet
if [ "${QUILLET_PACKAGE_TEST:-}" != 1 ]; then
  echo "SKIP: installs a package on this machine; set QUILLET_PACKAGE_TEST=1 as root to run it"
  exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "QUILLET_PACKAGE_TEST=1, but installing a package needs root"
marker=/var/tmp/quillet-package-test.installed
purge() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=600 quillet \
    >/dev/null 2>&1 && rm -f "$marker"
}
installed() { dpkg-query -W -f='${Status}' quillet 2>/dev/null | grep -q ' installed'; }
if installed && [ -f "$marker" ]; then
  purge || fail "could not purge the package an earlier run of this test left"
fi
installed && fail "a quillet package is installed already; the test does not replace it"
[ ! -e /usr/bin/quillet ] || fail "/usr/bin/quillet exists already; the test does not replace it"

debs=$(mktemp -d)
chmod 755 "$debs"  # apt reads the package as its own user
trap 'purge || true; rm -rf "$debs"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$debs" >/dev/null
deb="$debs/quillet_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

# What the package would put on the system, and which of those paths are here before it.
paths=$(dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | sed 's|/$||' | grep .)
before=$(while read -r p; do [ -e "$p" ] && echo "$p"; done <<<"$paths" || true)

touch "$marker"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "$deb" >"$debs/install.log" 2>&1 ||
  { cat "$debs/install.log" >&2; fail "apt-get install"; }

[ "$(quillet --version)" = "quillet $version" ] || fail "quillet --version: $(quillet --version)"
[ "$(quillet-export --version)" = "quillet-export $version" ] || fail "quillet-export --version"
desktop-file-validate /usr/share/applications/$id.desktop | grep -v ': hint: ' | grep . &&
  fail "desktop-file-validate on the installed entry"
appstreamcli validate --no-net /usr/share/metainfo/$id.metainfo.xml >/dev/null ||
  fail "appstreamcli validate on the installed metadata"
[ "$(man -w quillet)" = /usr/share/man/man1/quillet.1.gz ] || fail "man -w quillet: $(man -w quillet)"
# The desktop database offers Quillet for text files ("Open With").
if [ -f /usr/share/applications/mimeinfo.cache ]; then
  grep -q "^text/plain=.*$id.desktop" /usr/share/applications/mimeinfo.cache ||
    fail "the desktop database does not offer Quillet for text/plain"
fi

# The installed program, run by root from /usr/bin with no settings anywhere, under Xvfb.
source "$here/../e2e/lib.sh" /usr/bin/quillet
trap 'cleanup; purge || true; rm -rf "$debs"' EXIT
exe=/usr/bin/quillet
printf 'int main(void)\n{\n  unsigned long n = 0;\n  while (n < 10) n++;\n  return 0;\n}\n' \
  >"$work/keys.c"
printf 'int main(void) { return 0; }\n' >"$work/small.c"
quillet-export --format pdf -o "$work/small.pdf" "$work/small.c" ||
  fail "quillet-export --format pdf (its helper is /usr/libexec/quillet/quillet-export-pdf)"
start_app "$work/keys.c"
win=$(wait_window "keys\\.c - Quillet") || fail "the installed program showed no window"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
import -window "$win" "$work/installed.png"
blue=$(blue_pixels "$work/installed.png")
[ "$blue" -gt 40 ] || fail "keywords are not blue in the installed program ($blue blue pixels)"
xdotool key --clearmodifiers alt+F4
wait_exit 10 || fail "the installed program did not end after Alt+F4"
[ -s "$XDG_CONFIG_HOME/quillet/quillet.ini" ] || fail "no settings in $XDG_CONFIG_HOME/quillet"
[ ! -e /usr/bin/quillet.ini ] || fail "the installed program wrote /usr/bin/quillet.ini"

purge || fail "apt-get purge quillet failed"
if dpkg-query -W -f='${Status}' quillet 2>/dev/null | grep -qv 'not-installed'; then
  fail "quillet is still known to dpkg after the purge: $(dpkg-query -W -f='${Status}' quillet)"
fi
after=$(while read -r p; do [ -e "$p" ] && echo "$p"; done <<<"$paths" || true)
[ "$after" = "$before" ] || fail "the purge left behind:
$(diff <(echo "$before") <(echo "$after") || true)"
if [ -f /usr/share/applications/mimeinfo.cache ] &&
   grep -q "$id" /usr/share/applications/mimeinfo.cache; then
  fail "the desktop database still names $id after the purge"
fi
echo "PASS"
