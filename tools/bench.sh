#!/usr/bin/env bash
# Builds in release mode into build-bench/ (or $BENCH_BUILD_DIR) and prints every speed and
# memory figure of both programs: each a median over repeated runs beside its floor, measured in
# the same run. The core benchmarks run once; the window benchmarks (the hostile cases among
# them) offscreen and again in a private Xvfb, each judged in both places; the start-up timer
# runs the built programs in a private Xvfb. Ends with the table of all figures, which it also
# keeps in build-bench/bench-figures.txt, headed by the machine's load average. Without
# BENCH_CORES every process figure is taken twice: on every core, and again pinned to two (lines
# marked "2 cores"), the X server pinned beside the programs.
# Exit status: 0 all targets met, 3 a target missed, anything else a bench failed to run.
# ROUNDS (default 51) sets the start-up rounds; REPETITIONS (default 15) the core repetitions.
# BENCH_CORES=N builds with N jobs and runs every benchmark, with its X server, pinned by taskset
# to N cores: the first N this script may run on (BENCH_CORES=2 measures where the X server
# shares two cores with the program). Unset: every core, nothing pinned.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-51}
repetitions=${REPETITIONS:-15}

# The cores this script may run on, one a line, from taskset's list such as "0-3,8".
allowed_cores() {
  local list part
  list=$(taskset -pc $$ | sed 's/.*: *//')
  IFS=, read -r -a parts <<<"$list"
  for part in "${parts[@]}"; do
    if [[ "$part" == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
available=$(nproc)
cores=${BENCH_CORES:-$available}
if ! [[ "$cores" =~ ^[1-9][0-9]*$ ]] || [ "$cores" -gt "$available" ]; then
  echo "bench: BENCH_CORES is '$cores'; use a number from 1 to $available, the cores it may use" >&2
  exit 2
fi
pin=()
core_list=
if [ -n "${BENCH_CORES:-}" ]; then
  core_list=$(allowed_cores | sed -n "1,${cores}p" | paste -sd,)
  pin=(taskset -c "$core_list")
fi

bash "$root/tools/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILL_WERROR="${QUILL_WERROR:-OFF}" \
  >/dev/null
cmake --build "$build" --parallel "$cores" --target bench_programs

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
  "${pin[@]}" "$@" || code=$?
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
# where the users are; both command lines with no display; the start-up in Xvfb. WHERE goes into
# each figure's name; the rest, when given, pins these runs instead of BENCH_CORES.
process_figures() {
  local where=$1
  shift
  if [ "$#" -gt 0 ]; then local pin=("$@"); fi
  local xvfb=Xvfb${where:+, $where}
  local windows=(bench_mazeplot_windows bench_mazeplot_hostile bench_mazeplot_undo
    bench_pixdeck_windows)
  for program in "${windows[@]}"; do
    run env QT_QPA_PLATFORM=offscreen BENCH_WHERE="$where" "$build/bench/$program"
  done
  for program in "${windows[@]}"; do
    run env BENCH_WHERE="$xvfb" bash "$root/tests/e2e/xvfb_session.sh" "$build/bench/$program"
  done
  run env -u DISPLAY -u WAYLAND_DISPLAY BENCH_WHERE="$where" \
    "$build/bench/bench_cli" "$build/mazeplot/mazeplot" "$build/BITMAP_TO_BIN/pixdeck" \
    "$build/bench/bench_cli_floor" "$build/bench/bench_cli_floor_linked" \
    "$build/bench/bench_cli_picture_floor" "$rounds" "$build/bench/bench_physical_floor"
  # pixdeck's sheet commands on a large sheet of many colours.
  run env -u DISPLAY -u WAYLAND_DISPLAY BENCH_WHERE="$where" \
    "$build/bench/bench_pixdeck_sheet" "$build/BITMAP_TO_BIN/pixdeck"
  run env QT_QPA_PLATFORM=offscreen BENCH_WHERE="$where" \
    "$build/bench/bench_level_blocks" "$build/mazeplot/mazeplot"
  # Fails (status 3) when a step from 10 to 5,000 levels grows faster than its levels.
  run env QT_QPA_PLATFORM=offscreen BENCH_WHERE="$where" \
    "$build/bench/bench_level_growth" "$build/mazeplot/mazeplot" "$build/bench/bench_cli_floor"
  # Each module against its part linked in.
  run env -u DISPLAY -u WAYLAND_DISPLAY BENCH_WHERE="$where" "$build/bench/bench_modules" \
    "$build/mazeplot/mazeplot" "$build/bench/bench_mazeplot_pictures_linked" \
    "$build/BITMAP_TO_BIN/pixdeck" "$build/bench/bench_pixdeck_window_linked" \
    "$root/tests/golden/mazeplot/code_as_generated/level3.inc" \
    "$root/tests/golden/pixdeck/convert_sprite/sprite.png" \
    "$root/tests/golden/pixdeck/convert_sprite/color_codes.txt" "$rounds"
  run env -u DISPLAY -u WAYLAND_DISPLAY BENCH_WHERE="$where" \
    "$build/bench/bench_tiled_maps" "$build/mazeplot/mazeplot"
  local programs=("mazeplot=$build/mazeplot/mazeplot")
  [ -x "$build/BITMAP_TO_BIN/pixdeck" ] && programs+=("pixdeck=$build/BITMAP_TO_BIN/pixdeck")
  # pixdeck with its window linked in instead of opened from its module: what the module costs.
  [ -x "$build/bench/bench_pixdeck_window_linked" ] &&
    programs+=("pixdeck, window linked in=$build/bench/bench_pixdeck_window_linked")
  # The start-up floors under the floor window: what Qt costs, and what X itself costs.
  [ -x "$build/bench/bench_bare_qwidget" ] &&
    programs+=("bare QWidget=$build/bench/bench_bare_qwidget")
  [ -x "$build/bench/bench_bare_x_window" ] &&
    programs+=("bare X window=$build/bench/bench_bare_x_window")
  run env BENCH_WHERE="$where" bash "$root/tests/e2e/xvfb_session.sh" \
    "$build/bench/bench_startup_timer" "$rounds" "$build/bench/bench_floor_window" \
    "${programs[@]}"
}

if [ -n "${BENCH_CORES:-}" ]; then
  process_figures "$cores cores"
else
  process_figures ""
  # Again on two cores, which the X server shares with the programs.
  if [ "$available" -gt 2 ]; then
    process_figures "2 cores" taskset -c "$(allowed_cores | sed -n 1,2p | paste -sd,)"
  fi
fi

{
  echo "== all figures, $(date -u '+%Y-%m-%d %H:%M UTC'), $cores of $available cores" \
    "${core_list:+(pinned to $core_list)}, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  cat "$figures"
} >"$build/bench-figures.txt"
echo
cat "$build/bench-figures.txt"
exit "$status"
