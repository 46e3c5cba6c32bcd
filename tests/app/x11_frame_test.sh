#!/usr/bin/env bash
# The windows as a window manager frames them (openbox on Xvfb): the main
# window's frame, caption included, centred on the screen; the file dialog,
# the day-template dialog and the closing message each whole on the screen,
# through a whole inbound conversion driven as a person drives it.
# Usage: x11_frame_test.sh <enlazora> <NIVELLARI.DBF> <document with several day plans> [picture folder]
set -euo pipefail
program=$1
levels=$2
document=$3
pictures=${4:-}

source "$(dirname "$0")/xvfb_session.sh"
start_program_session 121
openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "the window manager did not start"
cp "$program" "$work/programa/enlazora"
for shipped in "$(dirname "$program")"/*.qm; do [ -e "$shipped" ] && cp "$shipped" "$work/programa/"; done
cp "$levels" "$work/programa/NIVELLARI.DBF"
cp "$document" "$work/centro.xml"

# The frame of a client window: left top width height, from the client's
# place and the window manager's frame extents (left, right, top, bottom).
frame_of() {
  local info extents left right top bottom
  info=$(xwininfo -id "$1")
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  local x y w h
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
expect_whole_on_screen() {
  local x y w h
  read -r x y w h < <(frame_of "$2")
  echo "$1: frame at $x,$y, $w x $h"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ] ||
    fail "$1 is not whole on the ${screen_w}x$screen_h screen"
}
picture() { [ -n "$pictures" ] && import -frame -window "$2" "$pictures/$1.png" || true; }
framed() { wait_for 10 xprop -id "$1" _NET_FRAME_EXTENTS; sleep 0.5; }
# Waits for the window of that title, checks it whole once framed, takes its
# picture when asked and gives its id.
framed_dialog() {
  wait_for 30 search "^$1\$" || fail "no $2"
  local id
  id=$(search "^$1\$")
  framed "$id"
  expect_whole_on_screen "$2" "$id" >&2
  picture "$3" "$id"
  echo "$id"
}

# Started from the school's folder, where its dialog opens.
(cd "$work" && exec "$work/programa/enlazora" >"$work/run.log" 2>&1) &
pids+=($!)
title='Exportar e importar datos entre Horalix y Quirenda'
wait_for 15 search "^$title\$" || fail "no main window"
window=$(search "^$title\$")
framed "$window"
read -r x y w h < <(frame_of "$window")
echo "main window: frame at $x,$y, $w x $h"
for offset in $((2 * x + w - screen_w)) $((2 * y + h - screen_h)); do
  [ "${offset#-}" -le 1 ] || fail "the main window's frame is not centred (offset $offset)"
done
picture ventana-principal "$window"

# BExportar's centre: panel Draw3D2 at 1,0, the button at 96,120, 89x25.
xdotool mousemove --window "$window" 141 132 click 1
dialog=$(framed_dialog 'Archivo XML' "file dialog" archivo-xml)
xdotool windowfocus --sync "$dialog"
xdotool type --delay 2 "$work/centro.xml"
xdotool key Return
framed_dialog 'Plantillas Horarias' "day-template dialog" plantillas-horarias >/dev/null
press_until_gone '^Plantillas Horarias$' Return || fail "the day-template dialog stayed"
framed_dialog 'Enlazora' "closing message" proceso-finalizado >/dev/null
press_until_gone '^Enlazora$' Return || fail "the closing message stayed"
[ -s "$ENLAZORA_TABLAS/PERIODOS.DBF" ] || fail "the conversion wrote no PERIODOS.DBF"
echo "all windows framed whole, the main window centred"
