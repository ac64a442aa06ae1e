#!/usr/bin/env bash
# Level 2 in a window on an X server of its own: the helicopter in flight over the depot with its
# panel and the HUD drawn into a screenshot. A blank or black frame compresses to a few kilobytes;
# a drawn level is far larger.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_shot.sh"
# 16 s in: airborne, on the way to the first fire.
window_shot level2 60000 --frames 960 --scene ingame --level 2
echo "level 2 screenshot in flight: $size bytes"
cp "$work/level2.png" "${PR_KEEP_SCREENSHOT:-/dev/null}" 2>/dev/null || true
