#!/usr/bin/env bash
# `cmake --install` into a staging folder (DESTDIR, prefix /usr): exactly the files a desktop
# expects, each valid for its tools, and programs that find their manual and their PDF helper
# from where they are installed.
#   tests/dist/install_tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
id=org.quillet.Quillet
fail() { echo "FAIL: $*" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"

expected="bin/quillet
bin/quillet-export
libexec/quillet/quillet-export-pdf
share/applications/$id.desktop
share/doc/quillet/changelog.gz
share/doc/quillet/copyright
share/doc/quillet/manual.html
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/quillet-export.1.gz
share/man/man1/quillet.1.gz
share/metainfo/$id.metainfo.xml"
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "installed files differ from the expected ones:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed") || true)"
[ "$(find "$stage" -mindepth 1 -maxdepth 1)" = "$stage/usr" ] || fail "files outside the prefix"

desktop="$root/share/applications/$id.desktop"
desktop-file-validate "$desktop" | grep -v ': hint: ' | grep . && fail "desktop-file-validate: see above"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon= is not $id"
grep -qx 'Exec=quillet %F' "$desktop" || fail "the desktop entry does not run 'quillet %F'"
grep -q '^MimeType=text/plain;.*text/x-csrc;' "$desktop" || fail "no text types in MimeType="

meta="$root/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$meta" >"$stage/appstream.log" 2>&1 ||
  { cat "$stage/appstream.log" >&2; fail "appstreamcli validate"; }
grep -q "<id>$id</id>" "$meta" || fail "the AppStream id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
  fail "the AppStream launchable is not $id.desktop"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$meta" ||
  fail "the AppStream release is not $version"
grep -q '<screenshot type="default">' "$meta" || fail "no screenshot in the AppStream file"

for dir in "$root"/share/icons/hicolor/*x*; do
  size=$(basename "$dir")
  [ "$(identify -format '%wx%h' "$dir/apps/$id.png")" = "$size" ] || fail "$size icon has another size"
done

for page in quillet quillet-export; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
zcat "$root/share/doc/quillet/changelog.gz" | head -1 | grep -q "^quillet ($version)" ||
  fail "the changelog does not start with version $version"

# Moved as a whole, the programs still find what they ship relative to themselves.
manual=$(env -u DISPLAY "$root/bin/quillet" --help | sed -n 's/^The user manual (F1): //p')
[ "$manual" = "$root/share/doc/quillet/manual.html" ] || fail "installed quillet names the manual '$manual'"
grep -q "Quillet $version" "$manual" || fail "the installed manual does not name version $version"
printf 'int main(void) { return 0; }\n' >"$stage/main.c"
"$root/bin/quillet-export" --format pdf -o "$stage/main.pdf" "$stage/main.c" ||
  fail "installed quillet-export --format pdf failed (its helper is in libexec/quillet)"
[ "$(head -c 5 "$stage/main.pdf")" = "%PDF-" ] || fail "no PDF from the installed quillet-export"
echo "PASS"
