# Shared set-up for the end-to-end tests: a private X server, a copy of the program in a
# temporary folder (it keeps its settings beside itself once a settings file is there, else in
# $XDG_CONFIG_HOME/quillet), and small helpers.
set -euo pipefail

E2E_EXE_SRC="$1"
E2E_OUT="${2:-}"
work=$(mktemp -d)
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME" "$XDG_DATA_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
mkdir -p "$work/bin"
cp "$E2E_EXE_SRC" "$work/bin/quillet"
exe="$work/bin/quillet"

app_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  sleep 0.1
done
display=":$(head -n1 "$work/display" 2>/dev/null)"
export DISPLAY="$display"
xdpyinfo >/dev/null 2>&1 || { cat "$work/xvfb.log" >&2; echo "FAIL: no X server ($display)" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }

# default_colors SETTINGS: writes the program's settings file beside it, holding the lines given
# and no colours: the program starts with its default colours.
default_colors() {
  printf '%s' "$1" >"$work/bin/quillet.ini"
}

# run_as_nobody: when the tests run as root (who writes anywhere), the program runs as user
# nobody and group nogroup from now on, owning the home and runtime folders. False otherwise.
run_as_nobody() {
  [ "$(id -u)" = 0 ] || return 1
  chmod 755 "$work"
  chown -R nobody:nogroup "$HOME" "$XDG_RUNTIME_DIR"
  printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups "%s" "$@"\n' \
    "$work/bin/quillet" >"$work/run-as-nobody"
  chmod 755 "$work/run-as-nobody"
  exe="$work/run-as-nobody"
}

# start_app ARGS...: starts the program and waits for its main window.
start_app() {
  local attempt
  for attempt in 1 2 3; do
    "$exe" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    sleep 0.5
    # A program that could not reach the X server ends at once; try again.
    if kill -0 "$app_pid" 2>/dev/null || ! grep -q 'could not connect to display' "$work/app.log"; then
      return 0
    fi
    wait "$app_pid" 2>/dev/null || true
    echo "start_app: the program could not reach $DISPLAY (attempt $attempt)" >&2
  done
}

# wait_window REGEX: prints the id of the first visible window whose title matches.
wait_window() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window titled /$1/; windows:" >&2
  xdotool search --name '.' getwindowname %@ >&2 2>/dev/null || true
  cat "$work/app.log" >&2
  return 1
}

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.3; }

# wait_exit SECONDS: waits for the program to end.
wait_exit() {
  for _ in $(seq 1 $(( $1 * 10 ))); do
    kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" 2>/dev/null || true; app_pid=""; return 0; }
    sleep 0.1
  done
  return 1
}

# blue_pixels PNG: pure blue pixels (the default colour of C keywords) in the text area of a
# main window's picture: right of the window's edge, below the menu and tool bars.
blue_pixels() {
  convert "$1" -crop "600x100+10+58" +repage -fx 'b>0.75 && r<0.25 && g<0.25 ? 1 : 0' \
          -format '%[fx:int(w*h*mean+0.5)]' info:
}

shot() {
  [ -n "$E2E_OUT" ] || return 0
  mkdir -p "$E2E_OUT"
  import -window root "$E2E_OUT/$1.png"
}
