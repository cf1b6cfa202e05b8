#!/usr/bin/env bash
# Builds everything and runs every test: core, windows (offscreen), end to end (Xvfb), then
# the window tests under AddressSanitizer in build-asan/, then the fuzz targets for a short while
# in a separate clang build.
# QUILL_JOBS sets how many compile jobs and tests run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/tools/build.sh"
status=0
ctest --test-dir "$build" --output-on-failure --parallel "${QUILL_JOBS:-$(nproc)}" || status=1

# The window tests again, built alone under AddressSanitizer: a read of freed memory during a
# yield (a level added or a file opened while the generator runs) ends the test that made it.
# Leaks are not looked for: the toolkit keeps some of its own until the process ends.
asan=${ASAN_BUILD_DIR:-$root/build-asan}
cmake -S "$root" -B "$asan" -DQUILL_TESTS=ON -DQUILL_WERROR="${QUILL_WERROR:-OFF}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address >/dev/null
cmake --build "$asan" --target mazeplot_window_tests --parallel "${QUILL_JOBS:-$(nproc)}"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 ctest --test-dir "$asan" -R '^mazeplot\.windows\.' \
  --output-on-failure --parallel "${QUILL_JOBS:-$(nproc)}" || status=1

fuzz=${FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DQUILL_FUZZ=ON \
  -DQUILL_WERROR="${QUILL_WERROR:-OFF}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz" --parallel "${QUILL_JOBS:-$(nproc)}"
ctest --test-dir "$fuzz" --output-on-failure --parallel "${QUILL_JOBS:-$(nproc)}" || status=1
exit $status
