#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: a Release
# build with warnings as errors (GCC), the same with Clang, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the short fuzz runs.
# The Release run also builds the Debian package and checks it with lintian. Installing that
# package on this machine (apt-get install, the installed program under Xvfb, apt-get purge)
# happens only when asked for, on a machine meant to be thrown away: run as root with
# QUILLET_PACKAGE_TEST=1 (.ci/run sets it on CI); otherwise ctest lists it as skipped.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
tools/scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== Format check"
tools/scripts/check-format.sh

echo "== Release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== Clang build"
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_WERROR=ON \
      -DCMAKE_CXX_COMPILER=clang++-14 -DQUILLET_BENCH=OFF >/dev/null
cmake --build build-clang -j"$jobs"
(cd build-clang && ctest --output-on-failure -j"$jobs" --timeout 600 -LE e2e)

echo "== Sanitizer build (address, undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON \
      -DQUILLET_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 900 -LE no-asan)

if [ -x tools/scripts/fuzz.sh ]; then
  echo "== Fuzzing (short runs)"
  tools/scripts/fuzz.sh
fi
echo "All tests passed."
