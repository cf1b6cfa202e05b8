#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (or $BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
build=${BUILD_DIR:-$root/build}
# Warnings are errors when QUILL_WERROR=ON is set (as .ci/run does), and only then.
cmake -S "$root" -B "$build" -DQUILL_WERROR="${QUILL_WERROR:-OFF}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
