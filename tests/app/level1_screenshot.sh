#!/usr/bin/env bash
# Level 1 in a window on an X server of its own: the car parked in the zone, the road and the HUD
# drawn into a screenshot. A blank or black frame compresses to a few kilobytes; a drawn level is
# far larger.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 740 --scene ingame --level 1 --profile "$work/p" \
    --input "$script" --screenshot "$work/level1.png" --log "$work/run.log" 2>/dev/null \
    || { cat "$work/run.log"; echo "FAIL: the run exited with $?"; exit 1; }
[ -f "$work/level1.png" ] || { cat "$work/run.log"; echo "FAIL: no screenshot"; exit 1; }
size=$(stat -c %s "$work/level1.png")
[ "$size" -gt 60000 ] || { echo "FAIL: the screenshot is nearly empty ($size bytes)"; exit 1; }
echo "level 1 screenshot: $size bytes"
