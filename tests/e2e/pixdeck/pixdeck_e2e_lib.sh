# Functions for driving pixdeck in a running X server without a window manager. Source it from
# an end-to-end script that runs under xvfb_session.sh, after setting `e2e_name`; it sets `work`
# (a temporary folder removed at exit) and keeps the program's process id in `program_pid`.

# shellcheck source=../e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_lib.sh"

# Brings a window to the top and gives it the keyboard (windowactivate needs a window manager).
bring_up() {
  xdotool windowraise "$1"
  xdotool windowfocus --sync "$1"
}

# Starts a copy of PIXDECK (with its windows module, which a build keeps beside it) in $work,
# which holds its table beside it, optionally with a soft file-size limit of BLOCKS blocks of
# 1,024 bytes; sets `window` to Form1's id.
# usage: start_pixdeck PIXDECK [BLOCKS]
start_pixdeck() {
  cp "$1" "$work/pixdeck"
  cp "$(dirname "$1")/pixdeck-windows.so" "$work/"
  (cd "$work" && ulimit -S -f "${2:-unlimited}" && exec ./pixdeck) &
  program_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
  [ -n "$window" ] || fail "no Form1 window"
  bring_up "$window"
}

put_picture() {
  xclip -selection clipboard -t image/png -i "$1"
  wait_for sh -c 'xclip -selection clipboard -t TARGETS -o | grep -q image/png' ||
    fail "xclip did not offer $1"
}

# The bytes that nasm makes of the DB lines on the clipboard, one decimal number a line.
assembled_clipboard() {
  xclip -selection clipboard -o >"$work/picture.asm"
  nasm -f bin -o "$work/picture.bin" "$work/picture.asm"
  od -An -tu1 -v -w1 "$work/picture.bin" | tr -d ' '
}

# Fails unless nasm makes 256 bytes of the clipboard's DB lines, each 0 but those given as
# INDEX=VALUE.
# usage: expect_clipboard_bytes [INDEX=VALUE]...
expect_clipboard_bytes() {
  local -A want=()
  local pair bytes i
  for pair in "$@"; do want[${pair%=*}]=${pair#*=}; done
  mapfile -t bytes < <(assembled_clipboard)
  [ "${#bytes[@]}" -eq 256 ] || fail "nasm made ${#bytes[@]} bytes, not 256"
  for i in "${!bytes[@]}"; do
    [ "${bytes[$i]}" -eq "${want[$i]:-0}" ] || fail "byte $i is ${bytes[$i]}, not ${want[$i]:-0}"
  done
}

# Ctrl+Q in the window, which then must end.
quit_with_ctrl_q() {
  bring_up "$window"
  xdotool key ctrl+q
  wait_for sh -c "! kill -0 $program_pid" || fail "Ctrl+Q did not close the window"
}

clipboard_is() {
  [ "$(xclip -selection clipboard -o | od -An -tx1 -v)" = "$(od -An -tx1 -v "$1")" ]
}

# Client-area centres of the controls, from the window's layout.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
click_get() { click 165 41; }
click_make_bin() { click 146 107; }
click_cut() { click 89 299; }
click_add() { click 377 116; }
click_code_box() { click 414 64; }
click_replacement_box() { click 414 89; }

# The id of a visible message box other than the one given, if any.
message_box() {
  xdotool search --onlyvisible --name '^pixdeck$' | grep -vx "${1:-none}" | head -n 1 | grep .
}

no_message_box() {
  ! xdotool search --onlyvisible --name '^pixdeck$' >/dev/null 2>&1
}

# Waits for a message box other than the one given and prints its id.
wait_for_message() {
  wait_for message_box "${2:-none}" || fail "no message $1"
  message_box "${2:-none}"
}

# Answers a message box with a key.
answer() {
  bring_up "$1"
  xdotool key "$2"
}
