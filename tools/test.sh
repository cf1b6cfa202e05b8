#!/usr/bin/env bash
# Builds everything and runs every test: core, windows (offscreen), end to end (Xvfb),
# then the fuzz targets for a short while in a separate clang build.
# QUILL_JOBS sets how many compile jobs and tests run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/tools/build.sh"
status=0
ctest --test-dir "$build" --output-on-failure --parallel "${QUILL_JOBS:-$(nproc)}" || status=1

fuzz=${FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DQUILL_FUZZ=ON \
  -DQUILL_WERROR="${QUILL_WERROR:-OFF}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz" --parallel "${QUILL_JOBS:-$(nproc)}"
ctest --test-dir "$fuzz" --output-on-failure --parallel "${QUILL_JOBS:-$(nproc)}" || status=1
exit $status
