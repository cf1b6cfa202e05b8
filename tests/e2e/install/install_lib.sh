# Shared by the install tests: the project installed from a build folder into a prefix, what an
# installed program's desktop files must hold, and an ordinary user to run a program as.
# Source it after ../e2e_lib.sh (or ../mazeplot/editor_e2e_lib.sh, which sources that).

# Installs the build folder $1 into the prefix $2, quietly unless it fails.
install_into() {
  local log=$work/install.log
  cmake --install "$1" --prefix "$2" >"$log" 2>&1 || fail "cmake --install failed: $(cat "$log")"
}

# Prints a PNG file's width and height, read from its header.
png_size() {
  local width height
  width=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
  height=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
  echo "$width $height"
}

# The value of a key in a desktop entry file.
desktop_value() {
  sed -n "s/^$2=//p" "$1"
}

# The main categories of the freedesktop menu; every other category is an additional one.
kMainCategories='AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility'

# Checks that the desktop entry $2 declares the file types its program opens, and that each is
# known: to this system's shared MIME database or to the MIME files the prefix $1 installs,
# which update-mime-database must take.
check_mime_types() {
  local prefix=$1 desktop=$2
  local types type
  types=$(desktop_value "$desktop" MimeType)
  [ -n "$types" ] || fail "$desktop declares no MimeType"
  local database=$work/mime-data/mime
  rm -rf "$database"
  mkdir -p "$database/packages"
  if [ -d "$prefix/share/mime/packages" ]; then
    cp "$prefix"/share/mime/packages/*.xml "$database/packages/"
  fi
  local report
  report=$(XDG_DATA_DIRS=$work/mime-data update-mime-database "$database" 2>&1) ||
    fail "update-mime-database: $report"
  [ -z "$report" ] || fail "update-mime-database: $report"
  for type in ${types//;/ }; do
    [ -f "/usr/share/mime/$type.xml" ] || [ -f "$database/$type.xml" ] ||
      fail "$desktop declares $type, which neither this system nor $prefix/share/mime defines"
  done
}

# Checks what an installed program $2 in the prefix $1 offers a desktop: a desktop entry that
# desktop-file-validate takes without an error or a warning, whose Exec starts the installed
# program and whose Icon names a hicolor icon at 16, 32, 48 and 256 pixels, and AppStream
# metainfo that appstreamcli takes and that launches that desktop entry.
check_desktop_files() {
  local prefix=$1 program=$2
  local desktop=$prefix/share/applications/$program.desktop
  [ -f "$desktop" ] || fail "no $desktop"
  local report
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  if grep -E ': (error|warning):' <<<"$report"; then fail "desktop-file-validate: $report"; fi
  local exec_line command
  exec_line=$(desktop_value "$desktop" Exec)
  command=${exec_line%% *}
  [ -x "$prefix/bin/$command" ] || fail "Exec=$exec_line names no installed program"
  [ "$command" = "$program" ] || fail "Exec=$exec_line does not start $program"
  local icon size
  icon=$(desktop_value "$desktop" Icon)
  for size in 16 32 48 256; do
    local png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no icon $png"
    [ "$(png_size "$png")" = "$size $size" ] || fail "$png is $(png_size "$png"), not $size x $size"
  done
  # One main category, or a menu shows the entry once under each.
  local categories main_categories
  categories=$(desktop_value "$desktop" Categories)
  main_categories=$(tr ';' '\n' <<<"$categories" | grep -cxE "$kMainCategories" || true)
  [ "$main_categories" -eq 1 ] || fail "Categories=$categories holds $main_categories main categories"
  check_mime_types "$prefix" "$desktop"
  local metainfo
  metainfo=$(find "$prefix/share/metainfo" -name "*.$program.metainfo.xml")
  [ -n "$metainfo" ] || fail "no metainfo for $program in $prefix/share/metainfo"
  report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
  for tag in project_license developer_name screenshot; do
    grep -q "<$tag[ >]" "$metainfo" || fail "$metainfo has no <$tag>"
  done
  # What a file manager offers to open with the program is what the software centre says it
  # opens.
  local type
  for type in $(desktop_value "$desktop" MimeType | tr ';' ' '); do
    grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "$metainfo does not provide $type"
  done
  grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $program.desktop"
  grep -q "<binary>$program</binary>" "$metainfo" || fail "$metainfo does not provide $program"
}

# An ordinary user for a program that must not run as root, with a home and a runtime folder of
# its own under $work: `as_user COMMAND...` becomes the command, run as that user; call it in
# the background or in a subshell, whose process id is then the command's.
user_name=nobody
make_user_home() {
  chmod 711 "$work"
  user_home=$work/home
  user_runtime=$work/runtime
  mkdir -p "$user_home" "$user_runtime"
  chmod 700 "$user_runtime"
  chown "$user_name:" "$user_home" "$user_runtime"
}
as_user() {
  exec setpriv --reuid="$user_name" --regid="$(id -g "$user_name")" --clear-groups \
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$user_home" XDG_RUNTIME_DIR="$user_runtime" "$@"
}

# Waits until the process $1 has ended and checks that it ended with status 0.
wait_for_end() {
  wait_for sh -c "! kill -0 $1" || fail "process $1 did not end"
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "process $1 ended with status $status"
}

# Checks that the window $2 carries the WM_CLASS that the desktop entry $1 names in
# StartupWMClass, by which a desktop matches the running program to its entry and icon.
check_window_class() {
  local wanted class
  wanted=$(desktop_value "$1" StartupWMClass)
  [ -n "$wanted" ] || fail "$1 names no StartupWMClass"
  class=$(xprop -id "$2" WM_CLASS)
  grep -q "\"$wanted\"\$" <<<"$class" || fail "the window's $class is not $wanted of $1"
}

# Checks that the window $2 carries the icon of the program $3: _NET_WM_ICON at each size of the
# hicolor icons the prefix $1 installs up to 48 pixels (Qt hands the window manager no larger
# one), so that a title bar and a task bar show the program's own picture.
check_window_icon() {
  local prefix=$1 window=$2 icon png size
  icon=$(xprop -id "$window" _NET_WM_ICON)
  for png in "$prefix"/share/icons/hicolor/*/apps/"$3".png; do
    size=$(png_size "$png")
    [ "${size% *}" -le 48 ] || continue
    grep -aq "Icon (${size% *} x ${size#* }):" <<<"$icon" ||
      fail "the window's _NET_WM_ICON has no ${size% *} x ${size#* } picture: $(head -c 100 <<<"$icon")"
  done
}
