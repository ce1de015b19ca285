# Shared by the benchmark scripts that time the real program: source it after setting $build.

# A work folder removed on exit, with a private copy of the program and a private home (where
# its settings go; the colours are the defaults). Sets work, exe and xvfb_pid.
bench_private_copy() {
  work=$(mktemp -d)
  xvfb_pid=""
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
  mkdir -p "$work/bin" "$work/home"
  cp "$build/quillet" "$work/bin/"
  exe=$work/bin/quillet
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home
}

# Starts an X server of its own (stopped on exit) and points the program at it.
bench_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
}
