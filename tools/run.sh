#!/usr/bin/env bash
# Builds and starts one of the two programs: mazeplot (the default) or pixdeck.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-mazeplot}
case "$program" in
  mazeplot) target=mazeplot; path=mazeplot/mazeplot ;;
  pixdeck) target=pixdeck; path=BITMAP_TO_BIN/pixdeck ;;
  *) echo "usage: $0 [mazeplot|pixdeck]" >&2; exit 2 ;;
esac
bash "$root/tools/build.sh" --target "$target"
exec "${BUILD_DIR:-$root/build}/$path"
