#!/usr/bin/env bash
# Level 2 in a window on an X server of its own: the helicopter in flight over the depot with its
# panel and the HUD drawn into a screenshot. A blank or black frame compresses to a few kilobytes;
# a drawn level is far larger.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# 16 s in: airborne, on the way to the first fire.
"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 960 --scene ingame --level 2 --profile "$work/p" \
    --input "$script" --screenshot "$work/level2.png" --log "$work/run.log" 2>/dev/null \
    || { cat "$work/run.log"; echo "FAIL: the run exited with $?"; exit 1; }
[ -f "$work/level2.png" ] || { cat "$work/run.log"; echo "FAIL: no screenshot"; exit 1; }
size=$(stat -c %s "$work/level2.png")
[ "$size" -gt 60000 ] || { echo "FAIL: the screenshot is nearly empty ($size bytes)"; exit 1; }
echo "level 2 screenshot in flight: $size bytes"
cp "$work/level2.png" "${PR_KEEP_SCREENSHOT:-/dev/null}" 2>/dev/null || true
