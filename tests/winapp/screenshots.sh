#!/usr/bin/env bash
# Pictures of enlazora.exe under Wine, for the documentation: the main window
# on its own, the file dialog, the day-template dialog over the sample school,
# the closing message and the window after the run.
# Usage: screenshots.sh ENLAZORA_EXE NIVELLARI.DBF SAMPLE.xml WINEPREFIX OUTPUT_FOLDER
set -euo pipefail
program=$1 levels=$2 sample=$3 prefix=$4 out=$5

source "$(dirname "$0")/wine_session.sh"
start_wine_session "$prefix" 98
mkdir -p "$out"
cp "$program" "$drive_c/Enlazora/enlazora.exe"
cp "$levels" "$drive_c/Enlazora/NIVELLARI.DBF"
cp "$sample" "$drive_c/datos/instituto.xml"

title='^Exportar e importar datos entre Horalix y Quirenda$'
# Started from the school's folder, where its file dialog opens.
(cd "$drive_c/datos" && spanish_wine 'C:\Enlazora\enlazora.exe') &
pids+=($!)
wait_for 30 search "$title" || fail "no main window"
sleep 1
window=$(search "$title")
import -window "$window" "$out/ventana-principal-windows.png"

xdotool windowfocus --sync "$window" key space  # the focused button: BExportar
wait_for 30 search '^Archivo XML$' || fail "no file dialog"
sleep 1
dialog=$(search '^Archivo XML$')
xdotool windowfocus --sync "$dialog"
xdotool type --delay 5 'C:\datos\instituto.xml'
sleep 0.5
import -window "$dialog" "$out/archivo-xml-windows.png"
xdotool key Return
wait_for 30 search '^Plantillas Horarias$' || fail "no day-template dialog"
sleep 1
plans=$(search '^Plantillas Horarias$')
import -window "$plans" "$out/plantillas-horarias-windows.png"
press_until_gone '^Plantillas Horarias$' Return || fail "the day-template dialog did not close"
wait_for 60 search '^Enlazora$' || fail "no closing message"
sleep 1
import -window "$(search '^Enlazora$')" "$out/proceso-finalizado-windows.png"
press_until_gone '^Enlazora$' Return || fail "the closing message did not close"
sleep 1
import -window "$(search "$title")" "$out/ventana-principal-windows-terminada.png"
echo "pictures in $out"
