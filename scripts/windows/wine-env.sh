# shellcheck shell=bash
# Sourced by the Windows build's scripts: a private wine kept in one folder (the argument),
# so it never touches the user's own wine prefix or home.
#   <folder>/prefix   the wine prefix, created once by tumblebet_wine_prefix
#   <folder>/home     HOME while wine runs
#   <folder>/logs     what wine writes to standard error
# Wine prints nothing (WINEDEBUG=-all), installs no add-ons (mscoree, mshtml) and makes no
# desktop menu entries; without DISPLAY it never looks for a graphical desktop.
tumblebet_wine_dir=$(mkdir -p "$1" && cd "$1" && pwd)
tumblebet_wine_logs=$tumblebet_wine_dir/logs
mkdir -p "$tumblebet_wine_dir/home" "$tumblebet_wine_logs"
export WINEPREFIX=$tumblebet_wine_dir/prefix
export HOME=$tumblebet_wine_dir/home
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
unset DISPLAY WAYLAND_DISPLAY

# Creates the prefix unless it is there; `timeout` seconds for each of its two steps
# (default 300). Callers running at the same time wait for the first one.
tumblebet_wine_prefix() {
  local timeout=${1:-300}
  (
    flock 9
    [[ -f $tumblebet_wine_dir/prefix.ready ]] && exit 0
    rm -rf "$WINEPREFIX"
    timeout -k 10 "$timeout" wineboot --init >/dev/null 2>>"$tumblebet_wine_logs/wineboot.log" &&
      timeout -k 10 "$timeout" wineserver -w &&
      touch "$tumblebet_wine_dir/prefix.ready"
  ) 9>"$tumblebet_wine_dir/prefix.lock"
}
