#!/usr/bin/env bash
# Builds the Debian package with cpack into a temporary folder and runs lintian on it: any error
# or warning fails, and so does a package that lacks the manual pages, the bash completions, the
# copyright file or the changelog that lintian looks for.
# usage: deb_lintian.sh BUILD_FOLDER
set -euo pipefail

build=$1
package=quillrun-tools
e2e_name="deb lintian"
# shellcheck source=../e2e_lib.sh
source "$(dirname "$0")/../e2e_lib.sh"

command -v lintian >/dev/null || fail "lintian is not installed (tools/setup.sh test installs it)"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name "${package}_*.deb")
[ -n "$deb" ] || fail "cpack made no ${package}_*.deb: $(ls "$work/package")"

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for wanted in ./usr/share/man/man1/mazeplot.1.gz ./usr/share/man/man1/pixdeck.1.gz \
  ./usr/share/bash-completion/completions/mazeplot ./usr/share/bash-completion/completions/pixdeck \
  ./usr/share/doc/$package/copyright ./usr/share/doc/$package/changelog.gz \
  ./usr/share/mime/packages/mazeplot-mime.xml; do
  grep -qx -- "$wanted" <<<"$listing" || fail "the package lacks $wanted"
done

# lintian warns that it runs as root, which the tests may; that note is no finding of the package.
status=0
lintian --no-cfg --fail-on error,warning --display-level '>=warning' "$deb" >"$work/lintian.log" \
  2>"$work/lintian.err" || status=$?
findings=$(grep -E '^[EW]: ' "$work/lintian.log" || true)
[ "$status" -eq 0 ] && [ -z "$findings" ] ||
  fail "lintian (status $status) found: $(cat "$work/lintian.log" "$work/lintian.err")"
echo "deb lintian: passed"
