#!/usr/bin/env bash
# A wrong argument to run.sh or setup.sh, or a wrong core count for bench.sh, stops it at once,
# with status 2 and a message that names the argument and what would be right; run.sh --help
# prints its usage.
# usage: arguments_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$1
status=0

expect() { # status pattern command...
  local wanted=$1 pattern=$2 output code=0
  shift 2
  output=$("$@" 2>&1) || code=$?
  if [ "$code" -ne "$wanted" ] || ! grep -q -- "$pattern" <<<"$output"; then
    echo "tools arguments: '$*' ended with $code and said: $output" >&2
    status=1
  fi
}

expect 2 "unknown program 'mazplot'.*mazeplot|pixdeck" bash "$tools/run.sh" mazplot
expect 2 "unknown program '--prefix'" bash "$tools/run.sh" --prefix
expect 0 "usage: .*run.sh \[mazeplot|pixdeck\]" bash "$tools/run.sh" --help
expect 2 "unknown mode 'tset'.*run.*test" bash "$tools/setup.sh" tset
for cores in 0 two 100000; do
  expect 2 "BENCH_CORES is '$cores'; use a number from 1 to" env BENCH_CORES="$cores" \
    bash "$tools/bench.sh"
done
exit "$status"
