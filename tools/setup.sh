#!/usr/bin/env bash
# Installs the Debian packages that are missing, skipping the ones already there; uses sudo when
# not run as root.
# usage: setup.sh [run|test]
#   run   what building and running the two programs need: compiler, CMake, Qt, fonts
#   test  that and everything the tests, the fuzz targets, the packaging checks and the
#         benchmarks need, Tiled's tools among them (the default)
set -euo pipefail

run_packages=(
  cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libfontconfig-dev
  fonts-dejavu-core fonts-dejavu-extra zlib1g-dev help2man
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev tiled
  xvfb xauth xdotool xclip x11-utils libx11-dev libxdamage-dev nasm imagemagick
  clang libclang-rt-14-dev valgrind
  desktop-file-utils appstream dpkg-dev file util-linux mount git lintian bash-completion man-db
  shared-mime-info
)

mode=${1:-test}
case "$mode" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "setup: unknown mode '$mode'; use run (build and run) or test (also the tests)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
