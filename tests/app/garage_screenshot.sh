#!/usr/bin/env bash
# The garage in a window on an X server of its own, after the vehicle carousel was dragged and let
# go: the turning stand model, the snapped carousel and the stat bars drawn into a screenshot.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
daily_seen "$work/p"
"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 180 --scene Garage --profile "$work/p" \
    --input "$script" --screenshot "$work/garage.png" --log "$work/run.log" 2>/dev/null \
    || { cat "$work/run.log"; echo "FAIL: the run exited with $?"; exit 1; }
[ -f "$work/garage.png" ] || { cat "$work/run.log"; echo "FAIL: no screenshot"; exit 1; }
size=$(stat -c %s "$work/garage.png")
[ "$size" -gt 40000 ] || { echo "FAIL: the screenshot is nearly empty ($size bytes)"; exit 1; }
# The device layer reports once that a desktop has no country zone; nothing else may fail.
! grep '^\[error\]' "$work/run.log" | grep -qv '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
    || { cat "$work/run.log"; echo "FAIL: errors in the garage run"; exit 1; }
[ -n "${GARAGE_SHOT:-}" ] && cp "$work/garage.png" "$GARAGE_SHOT"
echo "garage screenshot: $size bytes"
