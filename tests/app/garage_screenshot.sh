#!/usr/bin/env bash
# The garage in a window on an X server of its own, after the vehicle carousel was dragged and let
# go: the turning stand model, the snapped carousel and the stat bars drawn into a screenshot.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_shot.sh"
daily_seen "$work/p"
window_shot garage 40000 --frames 180 --scene Garage
# The device layer reports once that a desktop has no country zone; nothing else may fail.
! grep '^\[error\]' "$work/run.log" | grep -qv '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
    || { cat "$work/run.log"; echo "FAIL: errors in the garage run"; exit 1; }
[ -n "${GARAGE_SHOT:-}" ] && cp "$work/garage.png" "$GARAGE_SHOT"
echo "garage screenshot: $size bytes"
