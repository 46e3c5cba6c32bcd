# Sourced by the scripts that run a program on an X server of their own: a
# scratch folder ($work) removed at exit with every process in $pids (after
# cleanup_more, which a script may define), helpers to fail, to wait and to
# find windows, and an Xvfb on the first free display from a number on.
work=$(mktemp -d)
pids=()
cleanup_more() { :; }
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  cleanup_more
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

# The server is ours once its lock file names it: two scripts that pick the
# same free number at once would otherwise share the one that won, and lose it
# when the other script ends.
ours() { [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$1-lock")" = "$2" ] && test -e "/tmp/.X11-unix/X$1"; } 2>/dev/null

# start_xvfb FIRST: an Xvfb on the first free display from FIRST on, as
# $DISPLAY. ENLAZORA_XVFB_DISPLAY, when set, names the one display to use.
start_xvfb() {
  local first=${ENLAZORA_XVFB_DISPLAY:-$1} display=""
  local last=$((first + 69))
  [ -n "${ENLAZORA_XVFB_DISPLAY:-}" ] && last=$first
  for n in $(seq "$first" "$last"); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    local server=$!
    for _ in $(seq 100); do
      ours "$n" "$server" && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    if ours "$n" "$server"; then display=$n; pids+=("$server"); break; fi
    kill "$server" 2>/dev/null || true
  done
  [ -n "$display" ] || fail "Xvfb did not start on a free display"
  export DISPLAY=":$display"
}

# The first visible window whose name matches.
search() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }

gone() { [ -z "$(search "$1")" ]; }

# Keys to the window named so, again if it is still there a few seconds later
# (a new window may take a moment, more on a loaded machine, before it takes
# keys).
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
