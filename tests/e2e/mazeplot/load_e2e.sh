#!/usr/bin/env bash
# Reads level code back into the running editor: Ctrl+V while no program holds the clipboard
# pastes nothing; then another program holds a block on the clipboard, the load window takes it
# with Ctrl+V and loads it, and the code that the editor then generates, and the bytes nasm
# makes of it, equal those of the pasted block. Opened again, the window closes on Escape from a
# button while the editor goes on.
# usage: load_e2e.sh MAZEPLOT MAKE_LEVEL_BLOCK OUTPUT_FOLDER
set -euo pipefail

mazeplot=$1
make_level_block=$2
output=$3
e2e_name="mazeplot load e2e"
# shellcheck source=editor_e2e_lib.sh
source "$(dirname "$0")/editor_e2e_lib.sh"

# Client-area centres of the buttons, from the windows' layouts.
main_load=(717 122)
main_generate=(717 58)
load_load=(76 283)
output_cut=(34 289)

"$make_level_block" 20261221 LEVEL_42 >"$work/pasted.asm"
nasm -f bin -o "$work/pasted.bin" "$work/pasted.asm" || fail "nasm rejects the pasted block"
[ "$(stat -c %s "$work/pasted.bin")" -eq 290 ] || fail "the pasted block is not 290 bytes"

start_editor "$mazeplot"
click_at "$main_window" "${main_load[@]}"
load_window=$(find_window '^Load Level Data$')

# A modal dialog owned by the main window (so no task bar button of its own), fixed at its size.
props=$(xprop -id "$load_window" WM_TRANSIENT_FOR WM_NORMAL_HINTS _NET_WM_WINDOW_TYPE _NET_WM_STATE)
grep -q "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$main_window")\$" <<<"$props" ||
  fail "the load window is not owned by the main window: $props"
grep -q "minimum size: 519 by 297" <<<"$props" && grep -q "maximum size: 519 by 297" <<<"$props" ||
  fail "the load window is not fixed at 519 by 297: $props"
grep -q "_NET_WM_WINDOW_TYPE_DIALOG" <<<"$props" && grep -q "_NET_WM_STATE_MODAL" <<<"$props" ||
  fail "the load window is not a modal dialog: $props"

# The X server is new, so no program holds the clipboard: Ctrl+V pastes nothing and the editor
# goes on.
bring_up "$load_window"
xdotool key --clearmodifiers ctrl+v
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "Ctrl+V with nothing on the clipboard ended the editor"

hold_on_clipboard "$work/pasted.asm"
bring_up "$load_window"
xdotool key --clearmodifiers ctrl+v
sleep 0.5
screenshot "$output/load_e2e_pasted.png"
click_at "$load_window" "${load_load[@]}"
wait_for window_is_gone '^Load Level Data$' || fail "the load window did not close after the load"
sleep 0.3
screenshot "$output/load_e2e_loaded.png"

click_at "$main_window" "${main_generate[@]}"
output_window=$(find_window '^The Level Code$')
bring_up "$output_window"
sleep 0.5
click_at "$output_window" "${output_cut[@]}"
wait_for clipboard_holds "$work/pasted.asm" ||
  fail "the generated code differs from the pasted block: $(
    xclip -selection clipboard -o >"$work/generated.asm"
    cmp "$work/generated.asm" "$work/pasted.asm" 2>&1 || true)"

xclip -selection clipboard -o >"$work/generated.asm"
nasm -f bin -o "$work/generated.bin" "$work/generated.asm" || fail "nasm rejects the generated code"
cmp "$work/generated.bin" "$work/pasted.bin" || fail "nasm's bytes differ from the pasted block's"
# Opened again, Escape from a button, Shift held, closes it.
click_at "$main_window" "${main_load[@]}"
load_window=$(find_window '^Load Level Data$')
bring_up "$load_window"
xdotool key --clearmodifiers Tab
xdotool key shift+Escape
wait_for window_is_gone '^Load Level Data$' || fail "Shift+Escape on a button did not close the load window"
kill -0 "$program_pid" 2>/dev/null || fail "the editor ended with the load window"
echo "mazeplot load e2e: passed"
