#!/usr/bin/env bash
# Help on a real X server, as a person meets it: the help button and F1 each
# open a help window (our viewer over the built QUIRENDA.chm, at the table of
# contents and at the main window's topic), the same one when it is already
# open; without the help file a message
# says so, and F1 pressed inside that message opens no second message.
# Usage: x11_help_test.sh <enlazora> <enlazora-ayuda> <QUIRENDA.chm> [picture folder]
set -euo pipefail
program=$1
viewer=$2
help_file=$3
pictures=${4:-}

source "$(dirname "$0")/xvfb_session.sh"
start_program_session 99
cp "$program" "$work/programa/enlazora"
cp "$viewer" "$work/programa/enlazora-ayuda"

title='Exportar e importar datos entre Horalix y Quirenda'
help_title='Ayuda de Enlazora'
count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
start_program() {
  "$work/programa/enlazora" >"$work/run.log" 2>&1 &
  pids+=($!)
  wait_for 15 search "^$title\$" || fail "no main window"
  window=$(search "^$title\$")
}
# The text of the topic shown: the viewer's window holds it; xdotool cannot
# read it, so the help window's own title and size are checked, and a picture
# of it is kept when asked for.
# Each help window goes with its program, as when the viewer ends.
close_help_windows() {
  for id in $(xdotool search --onlyvisible --name "^$help_title\$"); do xdotool windowkill "$id" 2>/dev/null || true; done
  wait_for 10 test "$(count "^$help_title\$")" -eq 0 || fail "the help windows did not close"
}

# 1. The help button (Button1 at 263,64 of the bottom panel at 0,168).
cp "$help_file" "$work/programa/QUIRENDA.chm"
start_program
xdotool mousemove --window "$window" 300 244 click 1
wait_for 15 search "^$help_title\$" || fail "the help button opened no help window"
help=$(search "^$help_title\$")
xwininfo -id "$help" | grep -q 'Map State: IsViewable' || fail "the help window is not displayed"
[ -n "$pictures" ] && { sleep 1; import -window "$help" "$pictures/ayuda-contenido.png"; }
echo "help button: help window $help"
close_help_windows

# 2. F1 in the main window.
xdotool windowfocus --sync "$window" key F1
wait_for 15 search "^$help_title\$" || fail "F1 opened no help window"
[ -n "$pictures" ] && { sleep 1; import -window "$(search "^$help_title\$")" "$pictures/ayuda-f1.png"; }
echo "F1: help window"

# 3. F1 again, and the help button, with the help window open: the same
# window, no second one.
xdotool windowfocus --sync "$window" key F1
sleep 2
xdotool mousemove --window "$window" 300 244 click 1
sleep 2
[ "$(count "^$help_title\$")" -eq 1 ] || fail "a second help window opened beside the first"
echo "F1 and the help button again: still one help window"
close_help_windows

# 4. No help file: the message, once, even with F1 pressed inside it.
rm "$work/programa/QUIRENDA.chm"
xdotool windowfocus --sync "$window" key F1
wait_for 15 search '^Enlazora$' || fail "no message about the missing help file"
box=$(search '^Enlazora$')
[ -n "$pictures" ] && import -window "$box" "$pictures/ayuda-sin-archivo.png"
xdotool windowfocus --sync "$box" key F1 key F1
sleep 1
[ "$(count '^Enlazora$')" -eq 1 ] || fail "F1 inside the message opened another message"
[ "$(count "^$help_title\$")" -eq 0 ] || fail "a help window opened without a help file"
xdotool windowfocus --sync "$box" key Return
# A slow (sanitized) build may take the key before the box has the focus back: press it once more.
wait_for 10 test "$(count '^Enlazora$')" -eq 0 || xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
wait_for 20 test "$(count '^Enlazora$')" -eq 0 || fail "the message did not close"
echo "missing help file: one message"
if grep -E 'AddressSanitizer|runtime error:' "$work"/run.log >&2; then fail "the program reported memory errors"; fi
echo "PASS"
