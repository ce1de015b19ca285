#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one briefly, seeded
# with the golden highlighter samples. Exits non-zero when a run finds a crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-40}"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
seeds="$build/seeds"
corpus="$build/corpus"
mkdir -p "$seeds" "$corpus"
find "$root/tests/highlighters" -name 'sample.*' ! -name '*.tokens' ! -name '*.new' \
     -exec cp {} "$seeds/" \;
cd "$build"
"$build/fuzz_highlighters" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 "$corpus" "$seeds" >"$build/highlighters.log" 2>&1 ||
  { grep -v '^#\|^INFO' "$build/highlighters.log" | tail -n 40; echo "fuzz: the highlighter fuzzer failed"; exit 1; }
tail -n 5 "$build/highlighters.log"
# The settings file, seeded with the settings test fixture.
mkdir -p "$build/settings-seeds" "$build/settings-corpus"
cp "$root/tests/app/settings-from-scratch.ini" "$build/settings-seeds/"
"$build/fuzz_settings" -max_total_time="${SETTINGS_FUZZ_SECONDS:-20}" -max_len=8192 -timeout=10 \
    -print_final_stats=1 "$build/settings-corpus" "$build/settings-seeds" >"$build/settings.log" 2>&1 ||
  { grep -v '^#\|^INFO' "$build/settings.log" | tail -n 40; echo "fuzz: the settings file fuzzer failed"; exit 1; }
tail -n 5 "$build/settings.log"
# Sessions of edits on a document, with undo and redo.
mkdir -p "$build/document-corpus"
"$build/fuzz_document" -max_total_time="${DOCUMENT_FUZZ_SECONDS:-30}" -max_len=2048 -timeout=10 \
    -print_final_stats=1 "$build/document-corpus" >"$build/document.log" 2>&1 ||
  { grep -v '^#\|^INFO' "$build/document.log" | tail -n 40; echo "fuzz: the document fuzzer failed"; exit 1; }
tail -n 5 "$build/document.log"
echo "fuzz: no crash"
