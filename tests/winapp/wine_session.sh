# Sourced by the scripts that run the Windows programs under Wine on an X
# server of their own: the X session of tests/support/x_session.sh (its Wine
# server stopped at exit too), and start_wine_session PREFIX FIRST, an Xvfb on
# the first free display from FIRST on and a Wine prefix ($WINEPREFIX) that
# draws its own window frames and speaks Spanish, with C:\Enlazora (the
# program's folder), C:\HTEMP and C:\datos emptied.
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
cleanup_more() { [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true; }

# Wine in Spanish (its dialogs and buttons), as the schools' Windows is.
spanish_wine() { LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 wine "$@" 2>>"$work/wine.log"; }

start_wine_session() {
  local prefix=$1
  start_xvfb "$2"
  export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
