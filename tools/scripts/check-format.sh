#!/usr/bin/env bash
# Checks every C++ source against the root .clang-format. Only the highlighters' sample
# fixtures are exempt: the root style is forced, so a nested .clang-format cannot widen that.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
find . \( -path ./.git -o -path './build*' \) -prune -o \
     \( -name '*.cpp' -o -name '*.h' \) -not -path './tests/highlighters/*/sample.*' -print0 |
  xargs -0 clang-format --style="file:$root/.clang-format" --dry-run -Werror
