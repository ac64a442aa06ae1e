#!/usr/bin/env bash
# Runs a command on an X server of its own. Xvfb picks a free display number itself
# (-displayfd), so parallel runs never share or kill each other's server.
# -noreset: by default the server resets whenever its last client disconnects, and a client that
# connects during the reset is refused ("x11 not available"). Tests that close their window and
# open the next one right away are such clients; on a loaded machine the reset outlasts the gap.
set -euo pipefail
dir="$(mktemp -d)"
fifo="$dir/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$fifo" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
read -r -t 30 number <"$fifo" || { echo "Xvfb did not start"; cat "$dir/xvfb.log"; exit 1; }
status=0
DISPLAY=":$number" "$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$dir/xvfb.log" ]; then
  echo "== Xvfb log =="; cat "$dir/xvfb.log"
fi
exit "$status"
