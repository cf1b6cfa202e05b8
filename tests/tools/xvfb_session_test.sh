#!/usr/bin/env bash
# xvfb_session.sh: XVFB_DISPLAY=N runs the command on display :N, and a display that another
# server holds is refused with a message that names it, leaving that server alone; without it a
# free display far from the low numbers is taken, never one in use, and the server ends with
# the command, whose exit status the script returns; a wrong XVFB_DISPLAY is a usage fault.
# usage: xvfb_session_test.sh XVFB_SESSION
set -euo pipefail
session=$1
e2e_name="xvfb session"
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"

# A display number that no server holds now, above the range the script picks from itself.
free_display() {
  local number
  while :; do
    number=$((30000 + RANDOM % 20000))
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
  done
  echo "$number"
}
server_answers() { # DISPLAY
  xdpyinfo -display "$1" >/dev/null 2>&1
}

# The display asked for, reachable inside, and the command's exit status passed on.
held=$(free_display)
status=0
XVFB_DISPLAY=$held bash "$session" bash -c \
  'echo "$DISPLAY" >"$1"; xdpyinfo >/dev/null || exit 9; exit 7' _ "$work/display" || status=$?
[ "$status" -eq 7 ] || fail "the session ended with $status, not the command's 7"
[ "$(cat "$work/display")" = ":$held" ] ||
  fail "XVFB_DISPLAY=$held gave DISPLAY=$(cat "$work/display")"
! server_answers ":$held" || fail "the server on :$held outlived its command"

# While one session holds that display, a second one asking for it is refused.
# It holds the display until the file it made is removed, at the latest when the test ends.
XVFB_DISPLAY=":$held" bash "$session" bash -c \
  'touch "$1"; while [ -e "$1" ]; do sleep 0.1; done' _ "$work/holding" &
program_pid=$!
wait_for test -e "$work/holding" || fail "the holding session did not start"
status=0
XVFB_DISPLAY=$held bash "$session" true 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a session on the taken display :$held ended with $status, not 1"
grep -q "did not start on display :$held (XVFB_DISPLAY)" "$work/err" ||
  fail "the refusal said: $(cat "$work/err")"
server_answers ":$held" || fail "the refused session disturbed the server on :$held"

# Without XVFB_DISPLAY: a display of its own, not the held one, and none of :0 to :999.
bash "$session" bash -c 'echo "$DISPLAY" >"$1"; xdpyinfo >/dev/null' _ "$work/picked" ||
  fail "a session without XVFB_DISPLAY failed"
picked=$(sed 's/^://' "$work/picked")
[[ "$picked" =~ ^[0-9]+$ ]] || fail "the session ran on DISPLAY=$(cat "$work/picked")"
[ "$picked" -ge 1000 ] || fail "the session took display :$picked, among those other servers take"
[ "$picked" != "$held" ] || fail "the session took the held display :$held"
rm "$work/holding"
wait "$program_pid" || fail "the holding session failed"
program_pid=

for wrong in abc -1 1.5 99999; do
  status=0
  XVFB_DISPLAY=$wrong bash "$session" true 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "XVFB_DISPLAY=$wrong ended with $status, not 2"
  grep -q "XVFB_DISPLAY is '$wrong'" "$work/err" || fail "XVFB_DISPLAY=$wrong: $(cat "$work/err")"
done
echo "xvfb session: passed"
