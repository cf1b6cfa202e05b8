#!/usr/bin/env bash
# The command lines start without the window libraries: mazeplot needs Qt Core alone and pixdeck
# no Qt Widgets; a program copied without its modules still runs its text commands and pixdeck
# its conversions, and a part whose module is missing or cut short (the editor's picture commands,
# either window) is refused with a message that names the module, exit 1, and no file written; a
# usage fault in a picture's name loads no Qt Gui.
# usage: modules_test.sh MAZEPLOT PIXDECK LEVEL_FILE SPRITE TABLE
set -euo pipefail
mazeplot=$1 pixdeck=$2 level=$3 sprite=$4 table=$5
e2e_name=cli.modules
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"

needed() { readelf -d "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'; }
needed "$mazeplot" | grep -q '^libQt6Core\.so' || fail "mazeplot does not link Qt Core"
if needed "$mazeplot" | grep -E '^libQt6(Gui|Widgets)\.so'; then
  fail "mazeplot links a Qt library beyond Qt Core"
fi
if needed "$pixdeck" | grep -E '^libQt6Widgets\.so'; then fail "pixdeck links Qt Widgets"; fi

mkdir alone home
cp "$mazeplot" "$pixdeck" alone/
cp "$level" level.inc
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" "$@"
}

# Text commands and conversions need no module.
run alone/mazeplot --code level.inc >alone.inc 2>err || fail "--code alone: $(cat err)"
"$mazeplot" --code level.inc >built.inc
cmp -s alone.inc built.inc || fail "--code alone wrote other level code"
run alone/mazeplot --check level.inc >/dev/null 2>err || fail "--check alone: $(cat err)"
run alone/pixdeck --convert "$sprite" --table "$table" >alone.db 2>err ||
  fail "--convert alone: $(cat err)"
"$pixdeck" --convert "$sprite" --table "$table" >built.db
cmp -s alone.db built.db || fail "--convert alone wrote other DB lines"

# A PNG read or written loads no image format plugin (gif, ico, jpeg and libjpeg with it): Qt Gui
# reads and writes PNG itself. The dynamic loader names every library opened after the start.
no_plugin_loaded() {
  local what=$1
  shift
  LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loads" run "$@" >/dev/null 2>err || fail "$what: $(cat err)"
  if cat "$work"/loads.* | grep 'dynamically loaded' | grep -q '/imageformats/'; then
    fail "$what loaded an image format plugin: $(grep -h 'dynamically loaded' "$work"/loads.* | grep -o '[^ /]*imageformats/[^ ]*' | sort -u | paste -sd' ')"
  fi
  rm -f "$work"/loads.*
}
no_plugin_loaded "pixdeck --convert of a PNG" "$pixdeck" --convert "$sprite" --table "$table"
no_plugin_loaded "pixdeck --reverse to a PNG" "$pixdeck" --reverse built.db --table "$table" -o reversed.png
no_plugin_loaded "mazeplot --render to a PNG" "$mazeplot" --render level.inc -o rendered.png
cmp -s <(head -c 8 reversed.png) <(printf '\x89PNG\r\n\x1a\n') || fail "--reverse wrote no PNG"
cmp -s <(head -c 8 rendered.png) <(printf '\x89PNG\r\n\x1a\n') || fail "--render wrote no PNG"

# A picture command whose module cannot be opened: exit 1, the message, nothing written.
# usage: render_refused PROGRAM WHAT MESSAGE_PATTERN
render_refused() {
  local status=0
  run "$1" --render level.inc -o level.png >out 2>err || status=$?
  [ "$status" -eq 1 ] || fail "--render $2 ended with $status: $(cat err)"
  grep -q "$3" err || fail "--render $2 said: $(cat err)"
  [ ! -e level.png ] && [ ! -s out ] || fail "--render $2 wrote something"
}
render_refused alone/mazeplot "without its module" \
  'cannot open the picture commands: mazeplot-pictures.so is neither in'

# A usage fault is found before anything is loaded: a picture name that no writer takes is
# refused without Qt Gui.
status=0
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loads" run "$mazeplot" --render level.inc -o level.qqq \
  >out 2>err || status=$?
[ "$status" -eq 2 ] || fail "--render -o level.qqq ended with $status: $(cat err)"
grep -q 'Cannot write a picture of the kind "level.qqq" names' err ||
  fail "--render -o level.qqq said: $(cat err)"
if cat "$work"/loads.* | grep 'file=' | grep -q 'libQt6Gui'; then
  fail "--render -o level.qqq loaded Qt Gui to refuse the name"
fi
rm -f "$work"/loads.*

# A module cut short (a broken copy, a full disk during an install) is refused with its reason
# before the loader maps it, which would end the program with SIGBUS.
mkdir cut
cp "$mazeplot" "$pixdeck" cut/
head -c 5000 "$(dirname "$mazeplot")/mazeplot-pictures.so" >cut/mazeplot-pictures.so
render_refused cut/mazeplot "with its module cut short" \
  "^mazeplot: cannot open the picture commands: .*/cut/mazeplot-pictures.so is cut short (5000 of at least [0-9]* bytes). Reinstall the program.$"

# The windows without their module, under a display that answers: the same, exit 1.
# usage: windows_refused PROGRAM_PATH NAME WHAT MESSAGE_PATTERN
windows_refused() {
  local status=0
  env HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" \
    "$1" >out 2>err || status=$?
  [ "$status" -eq 1 ] || fail "$2 $3 ended with $status: $(cat err)"
  grep -q "$4" err || fail "$2 $3 said: $(cat err)"
}
if [ -n "${DISPLAY:-}" ]; then
  for program in mazeplot pixdeck; do
    windows_refused "alone/$program" "$program" "without its windows" \
      "cannot open the windows: $program-windows.so is neither in"
  done
  head -c 5000 "$(dirname "$mazeplot")/mazeplot-windows.so" >cut/mazeplot-windows.so
  head -c 5000 "$(dirname "$pixdeck")/pixdeck-windows.so" >cut/pixdeck-windows.so
  for program in mazeplot pixdeck; do
    windows_refused "cut/$program" "$program" "with its windows cut short" \
      "^$program: cannot open the windows: .*/cut/$program-windows.so is cut short (5000 of at least [0-9]* bytes). Reinstall the program; its command line works without them ($program --help).$"
  done
fi
echo "cli.modules: passed"
