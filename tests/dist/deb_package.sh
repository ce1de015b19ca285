#!/usr/bin/env bash
# `cpack -G DEB` makes quillet_VERSION_amd64.deb for /usr: the control fields Debian wants,
# dependencies worked out by dpkg-shlibdeps, the files of the install tree, and lintian finds
# neither errors nor warnings.
#   tests/dist/deb_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack"; }
deb="$out/quillet_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quillet ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = editors ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no long description"
for lib in libqt6widgets6 libqt6printsupport6 libpcre2-8-0 libc6; do
  [[ "$(field Depends)" == *"$lib ("* ]] || fail "Depends lacks $lib: $(field Depends)"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/quillet ./usr/bin/quillet-export ./usr/libexec/quillet/quillet-export-pdf \
         ./usr/share/applications/org.quillet.Quillet.desktop ./usr/share/doc/quillet/copyright; do
  grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
done

command -v lintian >/dev/null || fail "lintian is not installed (tools/scripts/install-deps.sh)"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 ||
  { grep -v 'root privileges' "$out/lintian.log" >&2; fail "lintian found errors or warnings"; }
echo "PASS"
