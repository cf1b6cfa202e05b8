#!/usr/bin/env bash
# A logout, a plain kill or Ctrl+C ends pixdeck as its close box does: the row added in the
# window is in the table file. When another program changed the file meanwhile, that file is
# left as it was and the table shown is written to the temporary folder, which standard error
# names; no message box holds the end.
# usage: end_signals_e2e.sh PIXDECK
set -euo pipefail

pixdeck=$1
e2e_name="pixdeck end signals e2e"
# shellcheck source=pixdeck_e2e_lib.sh
source "$(dirname "$0")/pixdeck_e2e_lib.sh"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
table="$work/color_codes.txt"
start_table='"16777215"\r\n"0"\r\n'

# Types a row (colour 255, code 4) into the table boxes and adds it.
add_row() {
  click_code_box
  xdotool type --delay 30 255
  click_replacement_box
  xdotool type --delay 30 4
  click_add
  sleep 0.3
}

# Sends the signal and waits for the end; fails unless the status is `want`.
end_with() { # SIGNAL
  kill -"$1" "$program_pid"
  local status=0
  wait_for sh -c "! kill -0 $program_pid" || fail "SIG$1 did not end pixdeck"
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "SIG$1 ended pixdeck with status $status"
}

for signal in TERM HUP INT; do
  printf '%b' "$start_table" >"$table"
  start_pixdeck "$pixdeck" 2>"$work/stderr"
  add_row
  end_with "$signal"
  printf '"16777215"\r\n"0"\r\n"255"\r\n"4"\r\n' >"$work/expected_table.txt"
  cmp -s "$table" "$work/expected_table.txt" ||
    fail "after SIG$signal the table file holds: $(od -c "$table" | head -n 5)"
done

# Another program writes the table file while the window shows its own rows.
rm -f "$TMPDIR"/*
printf '%b' "$start_table" >"$table"
start_pixdeck "$pixdeck" 2>"$work/stderr"
add_row
printf '"16777215"\r\n"0"\r\n"65280"\r\n"8"\r\n' >"$table"
cp "$table" "$work/theirs.txt"
end_with TERM
cmp -s "$table" "$work/theirs.txt" || fail "the other program's table was replaced"
aside=("$TMPDIR"/pixdeck-table-*.txt)
[ "${#aside[@]}" -eq 1 ] && [ -f "${aside[0]}" ] || fail "no table kept aside: $(ls "$TMPDIR")"
cmp -s "${aside[0]}" "$work/expected_table.txt" ||
  fail "the table kept aside holds: $(od -c "${aside[0]}" | head -n 5)"
grep -qF "${aside[0]}" "$work/stderr" || fail "standard error does not name ${aside[0]}: $(cat "$work/stderr")"

# Another program writes the file while the window shows it as it was read: nothing of the
# window's is lost, so nothing is kept aside.
rm -f "$TMPDIR"/*
printf '%b' "$start_table" >"$table"
start_pixdeck "$pixdeck" 2>"$work/stderr"
printf '"16777215"\r\n"0"\r\n"65280"\r\n"8"\r\n' >"$table"
end_with TERM
cmp -s "$table" "$work/theirs.txt" || fail "the other program's table was replaced"
[ -z "$(ls "$TMPDIR")" ] || fail "an unchanged table was kept aside: $(ls "$TMPDIR")"

# SIGTERM while the message box of a picture named at start is up, before the window's event
# loop ran: the box goes and pixdeck ends, the table saved.
printf 'no picture' >"$work/bad.png"
printf '%b' "$start_table" >"$table"
(cd "$work" && exec ./pixdeck "$work/bad.png") 2>"$work/stderr" &
program_pid=$!
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^pixdeck$' | head -n 1) || true
[ -n "$box" ] || fail "no message box for the picture that cannot be read"
end_with TERM
printf '%b' "$start_table" >"$work/expected_table.txt"
cmp -s "$table" "$work/expected_table.txt" || fail "the table file holds: $(od -c "$table")"
echo "pixdeck end signals e2e: passed"
