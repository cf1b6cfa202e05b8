#!/usr/bin/env bash
# Builds the Debian package with cpack, installs it with dpkg -i, checks its dependencies and
# desktop files, starts both installed programs in the running X server (the editor as root,
# the converter as an ordinary user, as it would be used), removes the package with dpkg -r
# and checks that none of its files is left. Runs as root; one run at a time on this machine.
# usage: deb_e2e.sh BUILD_FOLDER
# Exit status 77 (skipped) when the package is already installed here: the test would remove it.
set -euo pipefail

build=$1
package=quillrun-tools
e2e_name="deb e2e"
# shellcheck source=../mazeplot/editor_e2e_lib.sh
source "$(dirname "$0")/../mazeplot/editor_e2e_lib.sh"
# shellcheck source=install_lib.sh
source "$(dirname "$0")/install_lib.sh"

[ "$(id -u)" -eq 0 ] || fail "dpkg -i needs root"
# Other build folders on this machine run the same test: one at a time.
exec 9>/run/lock/quillrun-tools-deb-test.lock
flock -w 600 9 || fail "another run of this test holds /run/lock/quillrun-tools-deb-test.lock"

installed() {
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'
}
if installed; then
  echo "deb e2e: $package is installed on this machine; skipped, as the test would remove it"
  exit 77
fi

# dpkg waits for no one: retry while apt or another dpkg holds its lock.
dpkg_retrying() {
  local log=$work/dpkg.log
  for _ in $(seq 60); do
    if dpkg "$@" >"$log" 2>&1; then return 0; fi
    grep -q 'lock' "$log" || break
    sleep 2
  done
  fail "dpkg $* failed: $(cat "$log")"
}

remove_package() {
  if installed; then dpkg -r "$package" >/dev/null 2>&1 || true; fi
  e2e_cleanup
}
trap remove_package EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name "${package}_*.deb")
[ -n "$deb" ] || fail "cpack made no ${package}_*.deb: $(ls "$work/package")"

# The dependencies come from the libraries the programs link, plus Qt's platform plugins.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libfontconfig1 qt6-qpa-plugins; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

dpkg_retrying -i "$deb"
installed || fail "$package is not installed after dpkg -i"
mapfile -t files < <(dpkg -L "$package")
for program in mazeplot pixdeck; do
  [ -x "/usr/bin/$program" ] || fail "dpkg -i installed no /usr/bin/$program"
  check_desktop_files /usr "$program"
done

# The editor starts and Escape ends it.
start_editor /usr/bin/mazeplot
xdotool key Escape
wait_for_end "$program_pid"
program_pid=

# The converter starts for an ordinary user, who cannot write beside the program.
make_user_home
as_user /usr/bin/pixdeck &
program_pid=$!
find_window '^Form1$' >/dev/null
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

dpkg_retrying -r "$package"
! installed || fail "$package is still installed after dpkg -r"
left=()
for file in "${files[@]}"; do
  if [ -e "$file" ] && [ ! -d "$file" ]; then left+=("$file"); fi
done
for program in mazeplot pixdeck; do
  [ ! -e "/usr/bin/$program" ] || left+=("/usr/bin/$program")
done
[ ! -e /usr/bin/color_codes.txt ] || left+=(/usr/bin/color_codes.txt)
[ ${#left[@]} -eq 0 ] || fail "dpkg -r left ${left[*]}"
echo "deb e2e: passed"
