# Sourced by the scripts that run the Windows programs under Wine on an X
# server of their own: a scratch folder ($work) removed at exit with every
# process in $pids, helpers to fail, to wait and to find windows, an Xvfb on
# the first free display of those given, and a Wine prefix ($WINEPREFIX) that
# draws its own window frames and speaks Spanish, with C:\Enlazora (the
# program's folder), C:\HTEMP and C:\datos emptied.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $1 seconds for a command to succeed.
wait_for() {
  local seconds=$1; shift
  for _ in $(seq $((seconds * 10))); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The first visible window whose name matches.
search() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }

gone() { [ -z "$(search "$1")" ]; }

# Keys to the window named so, again if it is still there a few seconds later
# (Wine may take a moment before a new window takes keys).
press_until_gone() {
  local name=$1 keys=$2 window
  for _ in $(seq 8); do
    window=$(search "$name")
    [ -z "$window" ] && return 0
    xdotool windowfocus --sync "$window" key $keys 2>/dev/null || true
    wait_for 3 gone "$name" && return 0
  done
  return 1
}

# Wine in Spanish (its dialogs and buttons), as the schools' Windows is.
spanish_wine() { LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 wine "$@" 2>>"$work/wine.log"; }

# start_wine_session PREFIX DISPLAY...
start_wine_session() {
  local prefix=$1 display=""; shift
  for n in "$@"; do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || fail "no free display among $*"
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 10 test -e "/tmp/.X11-unix/X$display" || fail "Xvfb did not start"
  export DISPLAY=":$display" WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >"$work/wineboot.log" 2>&1 || fail "the Wine prefix could not be made"
  fi
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  # Wine's own fonts (Debian's fonts-wine): MS Sans Serif, and Marlett for
  # the buttons of the frames it draws.
  [ -d /usr/share/wine/fonts ] && cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  drive_c="$WINEPREFIX/drive_c"
  rm -rf "$drive_c/Enlazora" "$drive_c/HTEMP" "$drive_c/datos"
  mkdir -p "$drive_c/Enlazora" "$drive_c/HTEMP" "$drive_c/datos"
}
