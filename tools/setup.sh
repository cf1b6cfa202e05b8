#!/usr/bin/env bash
# Installs the Debian packages that building, testing, fuzzing and benchmarking need,
# skipping the ones already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  xvfb xauth xdotool xclip x11-utils libx11-dev libxdamage-dev nasm imagemagick
  fonts-dejavu-core fonts-dejavu-extra
  clang libclang-rt-14-dev valgrind
)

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
