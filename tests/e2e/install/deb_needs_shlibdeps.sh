#!/usr/bin/env bash
# Without dpkg-shlibdeps, cpack -G DEB stops with the cause and makes no package, instead of a
# package that names none of the libraries the programs need. dpkg-shlibdeps is hidden from
# cpack alone, in a mount namespace of its own; exit status 77 (skipped) when none can be made.
# usage: deb_needs_shlibdeps.sh BUILD_FOLDER
set -euo pipefail
build=$1
e2e_name="deb needs dpkg-shlibdeps"
# shellcheck source=../e2e_lib.sh
source "$(dirname "$0")/../e2e_lib.sh"

shlibdeps=$(command -v dpkg-shlibdeps) || fail "dpkg-shlibdeps is not installed here"
# A file that may not be run, mounted over the program, for cpack's process only.
: >"$work/not-a-program"
chmod 644 "$work/not-a-program"
if ! unshare --mount true 2>/dev/null; then
  echo "$e2e_name: cannot make a mount namespace here; skipped"
  exit 77
fi
status=0
# The inner shell expands its own arguments.
# shellcheck disable=SC2016
unshare --mount bash -c 'mount --bind "$1" "$2" && cd "$3" &&
  exec cpack -G DEB --config "$4/CPackConfig.cmake" -B "$3/out"' \
  bash "$work/not-a-program" "$shlibdeps" "$work" "$build" >"$work/log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "cpack made a package without dpkg-shlibdeps: $(cat "$work/log")"
grep -q "cpack -G DEB needs dpkg-shlibdeps" "$work/log" || fail "cpack said: $(cat "$work/log")"
[ -z "$(find "$work" -name '*.deb')" ] || fail "cpack left a package: $(find "$work" -name '*.deb')"
