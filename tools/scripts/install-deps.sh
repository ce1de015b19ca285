#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need; quick when all are there.
# Packaging: rsvg-convert draws the icon's PNGs at build time; appstreamcli, desktop-file-validate,
# dpkg-shlibdeps (dpkg-dev, with file), lintian and man check the install tree and the package.
set -euo pipefail
pkgs=(build-essential cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev googletest
      libbenchmark-dev fonts-liberation xvfb xauth xdotool x11-utils imagemagick poppler-utils
      clang-14 libclang-rt-14-dev clang-format-14 ccache desktop-file-utils libpcre2-dev
      librsvg2-bin appstream dpkg-dev file lintian man-db)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
