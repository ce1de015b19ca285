#!/usr/bin/env bash
# Installs what is missing, builds Release and starts Quillet on FILE.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" --target quillet
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset), so Quillet cannot open a window." >&2
  echo "Start it from a desktop session, or under Xvfb: xvfb-run ./run.sh FILE" >&2
  exit 1
fi
exec "$here/build/quillet" "$@"
