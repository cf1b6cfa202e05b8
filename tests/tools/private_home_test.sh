#!/usr/bin/env bash
# Every test runs with HOME and the user's XDG folders inside the build folder, so that what a
# test leaves there never reaches the user's own home.
# usage: private_home_test.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd -P)
status=0
for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME; do
  value=${!name:-}
  [ -z "$value" ] || value=$(realpath -m "$value")
  case "$value" in
    "$build"/*) ;;
    *)
      echo "private home: $name is '$value', not a folder inside $build" >&2
      status=1
      ;;
  esac
done
[ -d "$HOME" ] || { echo "private home: $HOME is no folder" >&2; status=1; }
exit "$status"
