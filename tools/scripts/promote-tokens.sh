#!/bin/sh
# Accepts new highlighter token dumps: moves every tests/highlighters/**/X.tokens.new over
# X.tokens. Look at `git diff` afterwards and check every changed line by hand.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
found=0
for f in $(find "$root/tests/highlighters" -name '*.tokens.new'); do
  mv "$f" "${f%.new}"
  echo "promoted ${f%.new}"
  found=1
done
[ "$found" = 1 ] || echo "no .tokens.new files"
