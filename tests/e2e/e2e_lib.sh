# Shared by the end-to-end scripts: a temporary folder `work` removed at exit, the program
# under test (its process id in `program_pid`) killed at exit if it still runs, `fail`, `expect`
# and `wait_for`. Set `e2e_name` before sourcing; it starts every failure message.

work=$(mktemp -d)
program_pid=
e2e_name=${e2e_name:-e2e}

e2e_cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid"
    # The editor ends on SIGTERM as on Escape; one that does not end in 5 s is killed.
    for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$program_pid" 2>/dev/null || true
  fi
  # The program may still be writing into the folder as it ends (the editor keeps its level).
  if [ -n "$program_pid" ]; then wait "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap e2e_cleanup EXIT

fail() {
  echo "$e2e_name: $*" >&2
  exit 1
}

# expect STATUS MESSAGE_PATTERN COMMAND...: the command ends with STATUS and its standard error
# matches the pattern.
expect() {
  local status=$1 pattern=$2 code=0
  shift 2
  "$@" >"$work/out" 2>"$work/err" || code=$?
  [ "$code" -eq "$status" ] || fail "$* ended with $code, not $status: $(cat "$work/err")"
  grep -Eq "$pattern" "$work/err" || fail "$*: the message was \"$(cat "$work/err")\""
}

# Polls a command until it succeeds, for at most about 10 seconds.
wait_for() {
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}
