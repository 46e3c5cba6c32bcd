#!/usr/bin/env bash
# enlazora.exe as the host starts it, under Wine: a stand-in host opens a
# window and starts "enlazora.exe exportar|importar <its handle>"; the real
# dialogs are driven by keys. Checked through the host's log (the Win32 state
# of the converter's window, the texts of its dialogs and message boxes, its
# exit and Horalix.ini) and the files written.
# Usage: hosted_scene.sh ENLAZORA_EXE STAND_IN_HOST_EXE NIVELLARI.DBF SAMPLE.xml SOLUC.DBF LINUX_CLI WINEPREFIX
set -euo pipefail
program=$1 host=$2 levels=$3 sample=$4 solution=$5 linux_cli=$6 prefix=$7

[ -x "$linux_cli" ] || { echo "FAIL: no Linux enlazora-cli at $linux_cli (build it first: scripts/build build)" >&2; exit 1; }
source "$(dirname "$0")/wine_session.sh"
start_wine_session "$prefix" 97
cp "$program" "$drive_c/Enlazora/enlazora.exe"
cp "$levels" "$drive_c/Enlazora/NIVELLARI.DBF"
cp "$host" "$work/host.exe"
cp "$sample" "$drive_c/datos/instituto.xml"
ini="$drive_c/Enlazora/Horalix.ini"
log="$work/host.log"
title='^Exportar e importar datos entre Horalix y Quirenda$'

# start_host ACTION [HANDLE_TEXT]: the host, which starts the converter.
start_host() {
  rm -f "$log"
  spanish_wine "$work/host.exe" "$(winepath -w "$log")" 'C:\Enlazora\enlazora.exe' "$@" &
  pids+=($!)
  wait_for 30 grep -q '^host: ' "$log" || fail "the stand-in host did not start"
}
logged() { grep -qF -- "$1" "$log"; }
# The converter's window as the host saw it last.
window_state_is() { [ "$(grep '^window: ' "$log" | tail -n1)" = "$1" ]; }
window_state_starts() { grep '^window: ' "$log" | tail -n1 | grep -qF -- "$1"; }
expect_logged() { wait_for 30 logged "$1" || { cat "$log" >&2; fail "${2:-not logged: $1}"; }; }
# The sample school typed into the file dialog.
choose_sample() {
  wait_for 30 search '^Archivo XML$' || fail "no file dialog"
  xdotool windowfocus --sync "$(search '^Archivo XML$')"
  sleep 0.5
  xdotool type --delay 5 'C:\datos\instituto.xml'
  xdotool key Return
}
# Continuar in "Plantillas Horarias" with its first plan, then "Proceso
# finalizado" acknowledged.
through_day_plans_to_the_end() {
  wait_for 30 search '^Plantillas Horarias$' || { cat "$log" >&2; fail "no day-template dialog"; }
  expect_logged 'box: Plantillas Horarias | Seleccione la Plantilla Horaria'
  press_until_gone '^Plantillas Horarias$' Return || fail "Continuar did not close the day-template dialog"
  expect_logged 'box: Enlazora | Proceso finalizado'
  press_until_gone '^Enlazora$' Return || fail "the message box did not close"
}
# Nothing but the header of a dBase table carries the day it was written.
same_table() { cmp -s <(tail -c +5 "$1") <(tail -c +5 "$2"); }

echo "== hosted exportar, file dialog cancelled"
start_host exportar
wait_for 30 search '^Archivo XML$' || fail "no file dialog"
embedded='window: parent=host root=host child=1 caption=0 frame=0 visible=0 other_process=1 conversions=2 x=0 y=0 w=632 h=266'
wait_for 10 window_state_is "$embedded" && [ -n "$(search '^Archivo XML$')" ] ||
  { cat "$log" >&2; fail "while the file dialog is open the window is no hidden frameless child of the host"; }
press_until_gone '^Archivo XML$' Escape || fail "the file dialog did not close"
expect_logged 'box: Enlazora | No existe archivo'
press_until_gone '^Enlazora$' Return || fail "the message box did not close"
expect_logged 'exit: 0' "the program did not end after \"No existe archivo\""
expect_logged 'ini: -1'

echo "== hosted exportar, the sample school through Plantillas Horarias"
rm -f "$ini"
start_host exportar
choose_sample
through_day_plans_to_the_end
expect_logged 'exit: 0' "the program did not end after \"Proceso finalizado\""
expect_logged 'ini: 1'
# The first day plan, which Continuar takes untouched, through the Linux build.
mkdir -p "$work/linux"
"$linux_cli" hacia-horalix "$sample" --tablas "$work/linux" --niveles "$levels" --plantilla JORN1 >/dev/null
for table in "$work"/linux/*; do
  name=$(basename "$table")
  [ -f "$drive_c/HTEMP/$name" ] || fail "C:\\HTEMP lacks $name"
  same_table "$table" "$drive_c/HTEMP/$name" || fail "$name differs from the Linux build's"
done
[ "$(ls "$drive_c/HTEMP" | wc -l)" -eq "$(ls "$work/linux" | wc -l)" ] || fail "C:\\HTEMP holds other files"

echo "== hosted importar over those tables"
rm -f "$ini"
cp "$solution" "$drive_c/HTEMP/SOLUC.DBF"
start_host importar
choose_sample
expect_logged 'box: Enlazora | Proceso finalizado'
press_until_gone '^Enlazora$' Return || fail "the message box did not close"
expect_logged 'exit: 0'
expect_logged 'ini: 1'
result="$drive_c/datos/ResultadoHoralixinstituto.xml"
[ -f "$result" ] || fail "no ResultadoHoralixinstituto.xml beside the chosen document"
cp "$solution" "$work/linux/SOLUC.DBF"
"$linux_cli" hacia-quirenda "$sample" --tablas "$work/linux" --resultado "$work/linux.xml" >/dev/null
# The header's date and time come from each system's regional settings.
diff <(sed 's/fecha="[^"]*"/fecha=""/' "$work/linux.xml") <(sed 's/fecha="[^"]*"/fecha=""/' "$result") >&2 ||
  fail "the result differs from the Linux build's"

echo "== hosted, a word that runs nothing: shown inside the host until the host closes it"
rm -f "$ini"
start_host ninguna
wait_for 30 window_state_is \
  'window: parent=host root=host child=1 caption=0 frame=0 visible=1 other_process=1 conversions=2 x=0 y=0 w=632 h=266' ||
  { cat "$log" >&2; fail "the window is not shown inside the host"; }
xdotool windowfocus --sync "$(search '^Horalix')" key alt+F4
expect_logged 'exit: 0' "the window did not close with the host's"
expect_logged 'ini: 0'

echo "== stand-alone, the sample school: both conversions disabled after it, nothing written at close"
rm -f "$ini"
start_host -
wait_for 30 search "$title" || fail "no main window"
sleep 1
xdotool windowfocus --sync "$(search "$title")" key space  # the focused button: the inbound one
choose_sample
through_day_plans_to_the_end
wait_for 10 window_state_starts 'window: parent=other root=own child=0 caption=1 frame=1 visible=1 other_process=1 conversions=0' ||
  { cat "$log" >&2; fail "the conversions are not disabled after a completed run"; }
logged 'exit: ' && fail "a window on its own closed after its run"
xdotool windowfocus --sync "$(search "$title")" key alt+s
expect_logged 'exit: 0' "Alt+S (Salir) did not close the window"
expect_logged 'ini: (none)'

echo "== handles that name no host window: a framed window of its own"
for handle in zz 7FFFFFF0; do
  rm -f "$ini"
  start_host exportar "$handle"
  if [ "$handle" = zz ]; then
    expect_logged "box: Enlazora | '\$zz' no es un valor entero válido"
  else
    expect_logged "box: Enlazora | No se encuentra la ventana $handle de Horalix"
  fi
  press_until_gone '^Enlazora$' Return || fail "the message box did not close"
  # The action word still counts: the file dialog comes, over a framed window.
  wait_for 30 search '^Archivo XML$' || fail "no file dialog after the message"
  wait_for 10 window_state_starts 'window: parent=other root=own child=0 caption=1' ||
    { cat "$log" >&2; fail "the window is not framed on its own"; }
  press_until_gone '^Archivo XML$' Escape || fail "the file dialog did not close"
  expect_logged 'box: Enlazora | No existe archivo'
  press_until_gone '^Enlazora$' Return || fail "the message box did not close"
  # Not hosted: the window stays, shown, until it is closed.
  wait_for 30 search "$title" || fail "the window was not shown"
  logged 'exit: ' && fail "the window closed by itself although not hosted"
  xdotool windowfocus --sync "$(search "$title")" key alt+s
  expect_logged 'exit: 0' "Alt+S (Salir) did not close the window"
  expect_logged 'ini: (none)'
done
echo PASS
