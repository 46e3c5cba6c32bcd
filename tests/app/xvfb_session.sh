# Sourced by the scripts that run the Linux program on a real X server: the X
# session of tests/support/x_session.sh, and start_program_session FIRST,
# which starts the Xvfb and points the program's environment into $work.
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

start_program_session() {
  start_xvfb "$1"
  export QT_QPA_PLATFORM=xcb
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" ENLAZORA_TABLAS="$work/HTEMP"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$ENLAZORA_TABLAS" "$work/programa"
  chmod 700 "$XDG_RUNTIME_DIR"
}
