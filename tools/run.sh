#!/usr/bin/env bash
# Builds the two programs, installs them into the project's own prefix .local/ and starts one:
# mazeplot (the level editor, the default) or pixdeck (the bitmap converter). Installs only the
# Debian packages that building and running need, and builds without the tests, into
# build-run/ (or $RUN_BUILD_DIR). Arguments after the program's name go to the program.
# pixdeck keeps its colour code table beside itself, in .local/bin/ (in the user's data folder
# when that is not writable), so rebuilding or deleting a build folder never touches it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: $0 [mazeplot|pixdeck] [ARGUMENTS...]"

if [ $# -eq 0 ]; then
  program=mazeplot
  echo "run: starting mazeplot, the level editor (tools/run.sh pixdeck starts the converter)" >&2
else
  program=$1
  shift
fi
case "$program" in
  mazeplot | pixdeck) ;;
  -h | --help) echo "$usage"; exit 0 ;;
  *) echo "run: unknown program '$program'; $usage" >&2; exit 2 ;;
esac

bash "$root/tools/setup.sh" run
build=${RUN_BUILD_DIR:-$root/build-run}
prefix=$root/.local
cmake -S "$root" -B "$build" -DQUILL_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build" --prefix "$prefix" >/dev/null
# A table kept in build/ by an earlier version of this script moves along once, as a copy.
old_table=$root/build/BITMAP_TO_BIN/color_codes.txt
if [ "$program" = pixdeck ] && [ -f "$old_table" ] && [ ! -e "$prefix/bin/color_codes.txt" ]; then
  cp -p "$old_table" "$prefix/bin/color_codes.txt"
  echo "run: copied the colour code table $old_table to $prefix/bin/" >&2
fi
exec "$prefix/bin/$program" "$@"
