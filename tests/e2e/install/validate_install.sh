#!/usr/bin/env bash
# Installs the build folder into a temporary prefix and checks what it offers a desktop for one
# program: its desktop entry, hicolor icons and AppStream metainfo.
# usage: validate_install.sh BUILD_FOLDER PROGRAM
set -euo pipefail

build=$1
program=$2
e2e_name="$program install"
# shellcheck source=../e2e_lib.sh
source "$(dirname "$0")/../e2e_lib.sh"
# shellcheck source=install_lib.sh
source "$(dirname "$0")/install_lib.sh"

install_into "$build" "$work/prefix"
check_desktop_files "$work/prefix" "$program"
# The metainfo against the installed tree: the desktop entry it launches is there.
report=$(appstreamcli validate-tree --no-net "$work/prefix" 2>&1) ||
  fail "appstreamcli validate-tree: $report"
echo "$program install: passed"
