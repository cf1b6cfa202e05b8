#!/usr/bin/env bash
# Runs a command inside a fresh Xvfb server of its own (1024 x 768 x 24, no window manager),
# with DISPLAY set and a private XDG_RUNTIME_DIR; the server ends with the command, whose exit
# status is the script's.
# XVFB_DISPLAY=N runs the server on display :N, and fails when that display is taken. Without it
# the server takes a free display picked at random from :1000 to :29999, far from the numbers
# that X servers, xvfb-run and ssh's forwarding take by default, and tries another when a server
# started at the same moment took that one.
# usage: xvfb_session.sh COMMAND [ARGS...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: xvfb_session.sh COMMAND [ARGS...]" >&2
  exit 2
fi
wanted=${XVFB_DISPLAY:-}
wanted=${wanted#:}
if [ -n "$wanted" ] && ! [[ "$wanted" =~ ^[0-9]+$ && "$wanted" -le 59535 ]]; then
  echo "xvfb_session: XVFB_DISPLAY is '$XVFB_DISPLAY'; use a display number such as 42" >&2
  exit 2
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
displayfile=$runtime/display
xvfb_log=$runtime/xvfb.log
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

# Starts Xvfb on display :$1 and waits until it takes connections; fails when it ends first,
# as it does when the display is taken.
start_xvfb() {
  : >"$displayfile"
  Xvfb ":$1" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >"$xvfb_log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$displayfile" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  return 1
}

# What the last server said about why it ended: its first error line but the banners.
xvfb_cause() {
  sed -n -e 's/(EE) *$//' -e 's/^(EE) //p' "$xvfb_log" | grep -v -m 1 -E '^$|^Fatal server error:$' ||
    tail -n 1 "$xvfb_log"
}

if [ -n "$wanted" ]; then
  start_xvfb "$wanted" || {
    echo "xvfb_session: Xvfb did not start on display :$wanted (XVFB_DISPLAY): $(xvfb_cause)" >&2
    exit 1
  }
else
  started=
  for _ in $(seq 20); do
    number=$((1000 + (RANDOM * 32768 + RANDOM) % 29000))
    # A display that holds a lock file or a socket belongs to someone, whether or not a server
    # still answers there.
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    if start_xvfb "$number"; then
      started=1
      break
    fi
  done
  if [ -z "$started" ]; then
    echo "xvfb_session: Xvfb did not start on any of 20 free displays: $(xvfb_cause)" >&2
    exit 1
  fi
fi
export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

"$@"
