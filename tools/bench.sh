#!/usr/bin/env bash
# Builds in release mode into build-bench/ (or $BENCH_BUILD_DIR) and prints every speed and
# memory figure of both programs: each a median over repeated runs beside its floor, measured in
# the same run. The core benchmarks run once; the window benchmarks (the hostile cases among
# them) offscreen and again in a private Xvfb, each judged in both places; the start-up timer
# runs the built programs in a private Xvfb. Ends with the table of all figures, which it also
# keeps in build-bench/bench-figures.txt, headed by the machine's load average. Every process
# figure is taken twice: on all cores, and pinned to two (`taskset -c 0,1`, lines marked
# "2 cores"), with the X server pinned beside the programs.
# Exit status: 0 all targets met, 3 a target missed, anything else a bench failed to run.
# ROUNDS (default 51) sets the start-up rounds; REPETITIONS (default 15) the core repetitions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-51}
repetitions=${REPETITIONS:-15}

bash "$root/tools/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILL_WERROR="${QUILL_WERROR:-OFF}" \
  >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target bench_programs

figures=$(mktemp)
export BENCH_FIGURES=$figures
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$figures" "$runtime"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime}
status=0
run() {
  local code=0
  echo
  echo "== $*"
  "$@" || code=$?
  if [ "$code" -eq 3 ]; then
    if [ "$status" -eq 0 ]; then status=3; fi
  elif [ "$code" -ne 0 ]; then
    echo "bench: $1 failed with status $code" >&2
    status=1
  fi
}

for core in bench_mazeplot_core bench_pixdeck_core; do
  if [ -x "$build/bench/$core" ]; then
    run "$build/bench/$core" --benchmark_repetitions="$repetitions"
  fi
done

# Every process figure, its floor beside it: the windows offscreen and under a real X server,
# where the users are; both command lines with no display; the start-up in Xvfb. PIN is a
# prefix such as "taskset -c 0,1", and WHERE says so in each figure's name.
process_figures() {
  local where=$1
  shift
  local pin=("$@")
  local offscreen=$where
  local xvfb=Xvfb${where:+, $where}
  local windows=(bench_mazeplot_windows bench_mazeplot_hostile bench_mazeplot_undo
    bench_pixdeck_windows)
  for program in "${windows[@]}"; do
    run env QT_QPA_PLATFORM=offscreen BENCH_WHERE="$offscreen" "${pin[@]}" \
      "$build/bench/$program"
  done
  for program in "${windows[@]}"; do
    run env BENCH_WHERE="$xvfb" "${pin[@]}" bash "$root/tests/e2e/xvfb_session.sh" \
      "$build/bench/$program"
  done
  run env -u DISPLAY -u WAYLAND_DISPLAY BENCH_WHERE="$offscreen" "${pin[@]}" \
    "$build/bench/bench_cli" "$build/mazeplot/mazeplot" "$build/BITMAP_TO_BIN/pixdeck" \
    "$build/bench/bench_cli_floor" "$build/bench/bench_cli_floor_linked" \
    "$build/bench/bench_cli_picture_floor" "$rounds"
  local programs=("mazeplot=$build/mazeplot/mazeplot")
  [ -x "$build/BITMAP_TO_BIN/pixdeck" ] && programs+=("pixdeck=$build/BITMAP_TO_BIN/pixdeck")
  run env BENCH_WHERE="$offscreen" "${pin[@]}" bash "$root/tests/e2e/xvfb_session.sh" \
    "$build/bench/bench_startup_timer" "$rounds" "$build/bench/bench_floor_window" \
    "${programs[@]}"
}

process_figures ""
# Again on two cores, which the X server shares with the programs.
process_figures "2 cores" taskset -c 0,1

{
  echo "== all figures, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
  cat "$figures"
} >"$build/bench-figures.txt"
echo
cat "$build/bench-figures.txt"
exit "$status"
