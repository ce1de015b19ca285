#!/usr/bin/env bash
# Makes the screenshot the AppStream metadata shows (dist/screenshots/quillet-main.png) with the
# end-to-end screenshot test: the real program under Xvfb on a C++ sample, default colours,
# line numbers on. Publish the file at the address the metadata names (the home page's
# screenshots/), then commit it with the release.
#   tools/scripts/metainfo-screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
[ -x "$build/quillet" ] || { echo "no $build/quillet: build the quillet target first" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$root/tests/e2e/screenshot.sh" "$build/quillet" "$out" >/dev/null
mkdir -p "$root/dist/screenshots"
cp "$out/screenshot_sample.png" "$root/dist/screenshots/quillet-main.png"
echo "dist/screenshots/quillet-main.png: $(identify -format '%wx%h' "$root/dist/screenshots/quillet-main.png")"
