#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it: its dependencies, that it holds both
# programs with their desktop files and nothing outside /usr, and that both programs start from
# it in the running X server (the editor, and the converter as an ordinary user, who cannot write
# beside the program).
# By default the machine is left as it was: the package is unpacked with dpkg-deb -x into a
# temporary folder, its dependencies must be met by what is installed here, and the programs
# start from the unpacked folder, which must stay unchanged.
# With QUILL_INSTALL_PACKAGE=1 in the environment (.ci/run sets it) the package is installed on
# the system instead: dpkg -i as root, the programs started from /usr (the editor as root), then
# dpkg -r, which must leave none of its files. One such run at a time on a machine; exit status
# 77 (skipped) when the package is already installed here, as the test would remove it.
# usage: deb_e2e.sh BUILD_FOLDER
set -euo pipefail

build=$1
package=quillrun-tools
e2e_name="deb e2e"
# shellcheck source=../mazeplot/editor_e2e_lib.sh
source "$(dirname "$0")/../mazeplot/editor_e2e_lib.sh"
# shellcheck source=install_lib.sh
source "$(dirname "$0")/install_lib.sh"

install_on_system=${QUILL_INSTALL_PACKAGE:-0}
case "$install_on_system" in
  0 | 1) ;;
  *) fail "QUILL_INSTALL_PACKAGE is '$install_on_system'; use 1 (install with dpkg) or 0" ;;
esac

installed() {
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'
}

if [ "$install_on_system" = 1 ]; then
  [ "$(id -u)" -eq 0 ] || fail "dpkg -i needs root"
  # Other build folders on this machine run the same test: one at a time.
  mkdir -p /run/lock
  exec 9>/run/lock/quillrun-tools-deb-test.lock
  flock -w 600 9 || fail "another run of this test holds /run/lock/quillrun-tools-deb-test.lock"
  if installed; then
    echo "deb e2e: $package is installed on this machine; skipped, as the test would remove it"
    exit 77
  fi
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

# The unpacked tree is made read-only below, as /usr is to a user; it must be writable again to
# be removed.
unpacked=$work/unpacked
finish() {
  if [ "$install_on_system" = 1 ] && installed; then dpkg -r "$package" >/dev/null 2>&1 || true; fi
  if [ -d "$unpacked" ]; then chmod -R u+w "$unpacked" 2>/dev/null || true; fi
  e2e_cleanup
}
trap finish EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name "${package}_*.deb")
[ -n "$deb" ] || fail "cpack made no ${package}_*.deb: $(ls "$work/package")"

# The dependencies come from the libraries the programs link, plus Qt's platform plugins.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libfontconfig1 qt6-qpa-plugins; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Whether one alternative of a Depends field, "name" or "name (op version)", is installed here.
dependency_met() {
  local name op wanted version
  read -r name op wanted <<<"$(sed -E 's/^ *([^ (]+) *(\(([<>=]+) *([^)]+)\))? *$/\1 \3 \4/' <<<"$1")"
  name=${name%%:*}
  version=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null |
    sed -n 's/^install ok installed //p' | head -n 1) || true
  [ -n "$version" ] || return 1
  [ -z "$op" ] || dpkg --compare-versions "$version" "$op" "$wanted"
}

# Whether every file the package holds lies under /usr, and its programs and desktop files are
# among them.
check_contents() {
  local listing outside
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
  outside=$(grep -Ev '^\./(usr(/.*)?)?$' <<<"$listing" || true)
  [ -z "$outside" ] || fail "the package holds files outside /usr: $outside"
  for wanted in ./usr/bin/mazeplot ./usr/bin/pixdeck ./usr/share/applications/mazeplot.desktop \
    ./usr/share/applications/pixdeck.desktop; do
    grep -qx -- "$wanted" <<<"$listing" || fail "the package lacks $wanted: $listing"
  done
}
check_contents

# Every name, size, time, mode and content under the folder $1.
tree_state() {
  (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

# The programs of the package, wherever they are: the editor starts and Escape ends it; the
# converter starts for an ordinary user, who cannot write beside the program.
start_programs() { # BIN_FOLDER
  start_editor "$1/mazeplot"
  [ "$(readlink "/proc/$program_pid/exe")" = "$1/mazeplot" ] ||
    fail "the editor runs from $(readlink "/proc/$program_pid/exe"), not from $1"
  xdotool key Escape
  wait_for_end "$program_pid"
  program_pid=

  if [ "$(id -u)" -eq 0 ]; then
    make_user_home
    as_user "$1/pixdeck" &
  else
    mkdir -p "$work/home"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" "$1/pixdeck" &
  fi
  program_pid=$!
  find_window '^Form1$' >/dev/null
  [ "$(readlink "/proc/$program_pid/exe")" = "$1/pixdeck" ] ||
    fail "the converter runs from $(readlink "/proc/$program_pid/exe"), not from $1"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

if [ "$install_on_system" = 0 ]; then
  # Every dependency is met here, as apt would need it to install the package.
  IFS=',' read -r -a entries <<<"$depends"
  for entry in "${entries[@]}"; do
    met=
    IFS='|' read -r -a alternatives <<<"$entry"
    for alternative in "${alternatives[@]}"; do
      if dependency_met "$alternative"; then met=1; fi
    done
    [ -n "$met" ] || fail "the dependency '$entry' is not met on this machine"
  done

  dpkg-deb -x "$deb" "$unpacked" || fail "dpkg-deb -x could not unpack $deb"
  for program in mazeplot pixdeck; do
    [ -x "$unpacked/usr/bin/$program" ] || fail "the package holds no program usr/bin/$program"
    check_desktop_files "$unpacked/usr" "$program"
  done
  chmod -R a-w "$unpacked"
  tree_state "$unpacked" >"$work/unpacked_before.txt"
  start_programs "$unpacked/usr/bin"
  tree_state "$unpacked" | cmp -s - "$work/unpacked_before.txt" ||
    fail "running the programs changed the unpacked package:
$(tree_state "$unpacked" | diff "$work/unpacked_before.txt" - || true)"
  echo "deb e2e: passed, unpacked into a temporary folder"
  exit 0
fi

dpkg_retrying -i "$deb"
installed || fail "$package is not installed after dpkg -i"
mapfile -t files < <(dpkg -L "$package")
for program in mazeplot pixdeck; do
  [ -x "/usr/bin/$program" ] || fail "dpkg -i installed no /usr/bin/$program"
  check_desktop_files /usr "$program"
done

start_programs /usr/bin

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
echo "deb e2e: passed, installed with dpkg -i and removed with dpkg -r"
