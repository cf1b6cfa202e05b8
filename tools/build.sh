#!/usr/bin/env bash
# Installs everything the build and the tests need that is missing, configures and builds
# everything, the tests included, into build/ (or $BUILD_DIR).
# QUILL_JOBS sets how many compile jobs run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" test
build=${BUILD_DIR:-$root/build}
# Warnings are errors when QUILL_WERROR=ON is set (as .ci/run does), and only then.
cmake -S "$root" -B "$build" -DQUILL_WERROR="${QUILL_WERROR:-OFF}" -DQUILL_TESTS=ON >/dev/null
cmake --build "$build" --parallel "${QUILL_JOBS:-$(nproc)}" "$@"
