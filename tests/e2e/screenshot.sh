#!/usr/bin/env bash
# Opens a C++ file and then an HTML file in the real program with line numbers on and takes a
# screenshot of each: the pictures show coloured text, line numbers and the caret. The PNGs are
# kept in the output folder.
source "$(dirname "$0")/lib.sh"

# The default colours, with the splash off and line numbers on.
default_colors $'[Main]\r\nsplash=1\r\n[Menus]\r\nLine No.=1\r\n'

cpp="$work/sample.cpp"
cat >"$cpp" <<'SRC'
// A small C++ sample for the screenshot.
#include <vector>

static int Sum(const std::vector<int>& v) {
  int total = 0;  /* running sum */
  for (int x : v) total += x * 2 + 0x1F;
  const char* s = "a string";
  return total > 100 ? total : -1;
}
SRC
html="$work/page.html"
cat >"$html" <<'SRC'
<!DOCTYPE html>
<html>
<head><title>Screenshot</title></head>
<body class="main">
  <p>Hello, <b>world</b> &amp; friends.</p>
  <!-- a comment -->
</body>
</html>
SRC

# colours PNG: the number of distinct colours in the picture.
colours() { convert "$1" -format '%k' info:; }
# dark_pixels PNG GEOMETRY: pixels darker than mid-grey inside the area.
dark_pixels() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

check_picture() {
  local name="$1" win="$2" png="$E2E_OUT/$1.png"
  [ -n "$E2E_OUT" ] || return 0
  mkdir -p "$E2E_OUT"
  import -window "$win" "$png"
  local n
  n=$(colours "$png")
  [ "$n" -gt 20 ] || fail "$name: only $n colours, no highlighted text?"
  # Coloured tokens: saturated pixels in the text area (right of the gutter, below the bars).
  local saturated
  saturated=$(convert "$png" -crop "400x120+60+60" +repage -colorspace HSL -channel G -separate \
              -threshold 40% -format '%[fx:int(w*h*mean+0.5)]' info:)
  [ "$saturated" -gt 30 ] || fail "$name: no coloured tokens ($saturated saturated pixels)"
  # The caret blinks: of three pictures a third of a second apart, two differ.
  import -window "$win" "$work/b1.png"; sleep 0.35
  import -window "$win" "$work/b2.png"; sleep 0.35
  import -window "$win" "$work/b3.png"
  local d1 d2
  d1=$(compare -metric AE "$work/b1.png" "$work/b2.png" null: 2>&1 || true)
  d2=$(compare -metric AE "$work/b2.png" "$work/b3.png" null: 2>&1 || true)
  [ "${d1%% *}" != "0" ] || [ "${d2%% *}" != "0" ] || fail "$name: no blinking caret"
  # The left strip of the text area (gutter with line numbers) has dark pixels.
  local geometry
  geometry=$(identify -format '60x%[fx:h/2]+0+40' "$png")
  [ "$(dark_pixels "$png" "$geometry")" -gt 20 ] || fail "$name: no line numbers in the gutter"
}

for doc in "$cpp" "$html"; do
  start_app "$doc"
  base=$(basename "$doc")
  win=$(wait_window "${base//./\\.} - Quillet") || fail "main window for $base did not appear"
  focus "$win"
  sleep 0.5
  check_picture "screenshot_${base%.*}" "$win"
  xdotool key --clearmodifiers alt+F4
  wait_exit 10 || fail "the program did not end after Alt+F4"
done
echo "PASS"
