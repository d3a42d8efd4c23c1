# Sourced by the scripts: gives Wine a display, starting Xvfb when there is none, stopped on exit.
start_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    SKINKIT_XVFB_PID=$!
    export DISPLAY=":$n"
    trap 'kill "$SKINKIT_XVFB_PID" 2>/dev/null || true' EXIT
    local i
    for i in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && return 0
      sleep 0.1
    done
    printf 'display: Xvfb on :%s did not start\n' "$n" >&2
    return 1
  done
  printf 'display: no free display number\n' >&2
  return 1
}
