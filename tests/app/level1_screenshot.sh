#!/usr/bin/env bash
# Level 1 in a window on an X server of its own: the car parked in the zone, the road and the HUD
# drawn into a screenshot. A blank or black frame compresses to a few kilobytes; a drawn level is
# far larger.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_shot.sh"
window_shot level1 60000 --frames 740 --scene ingame --level 1
echo "level 1 screenshot: $size bytes"
