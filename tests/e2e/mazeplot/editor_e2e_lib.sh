# Functions for driving the level editor in a running X server without a window manager.
# Source it from an end-to-end script that runs under xvfb_session.sh; it sets `work` (a
# temporary folder removed at exit) and keeps the editor's process id in `program_pid`.

e2e_name=${e2e_name:-mazeplot e2e}
# shellcheck source=../e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_lib.sh"
# The editor keeps last-level.inc in its state folder and reads the data folder: private ones
# here.
export XDG_DATA_HOME="$work/data"
export XDG_STATE_HOME="$work/state"

# Prints the id of the visible window whose title matches the pattern, waiting for it.
find_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
  [ -n "$id" ] || fail "no window titled $1"
  echo "$id"
}

window_is_gone() {
  ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# Brings a window to the top and gives it the keyboard (windowactivate needs a window manager).
bring_up() {
  xdotool windowraise "$1"
  xdotool windowfocus --sync "$1"
}

# Clicks the left button at a point of a window's client area.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Starts the editor, with any arguments after its path, and prints nothing; its main window's
# id is then in `main_window`.
start_editor() {
  "$@" &
  program_pid=$!
  main_window=$(find_window '^Level Editor for Quillrun   version 1\.0$')
  bring_up "$main_window"
}

# Puts a file's text on the clipboard, held by xclip, and waits until the clipboard offers it.
hold_on_clipboard() {
  xclip -selection clipboard -i "$1"
  wait_for clipboard_holds "$1" || fail "xclip does not offer $1"
}

clipboard_holds() {
  cmp -s <(xclip -selection clipboard -o) "$1"
}

# Saves a picture of the whole screen.
screenshot() {
  import -window root "$1"
}
