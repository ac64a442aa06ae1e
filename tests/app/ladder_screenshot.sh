#!/usr/bin/env bash
# Level 23 in a window on an X server of its own, a screenshot in the middle of the first ladder
# rescue: the helicopter held low over the flooded field, seen from the ladder view
# ("Camera_Ladder"), with the waiting people walking to the ladder and climbing it. The log must show
# the rescue begun (someone has boarded) and not yet over; a blank or black frame compresses to a
# few kilobytes, a drawn scene is far larger.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }
# 20 s in: the first person is on the ladder, the other two on their way to it.
"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 1200 --scene ingame --level 23 --profile "$work/p" \
    --input "$script" --screenshot "$work/ladder.png" --log "$work/run.log" 2>/dev/null \
    || fail "the run exited with $?"
grep -q -F "Mission step: Three in the field" "$work/run.log" || fail "the ladder task never started"
grep -q -F "Boarding: " "$work/run.log" || fail "nobody has boarded yet"
if grep -q -F "Boarding over" "$work/run.log"; then fail "the rescue was already over"; fi
[ -f "$work/ladder.png" ] || fail "no screenshot"
size=$(stat -c %s "$work/ladder.png")
[ "$size" -gt 60000 ] || fail "the screenshot is nearly empty ($size bytes)"
echo "ladder rescue screenshot: $size bytes"
cp "$work/ladder.png" "${PR_KEEP_SCREENSHOT:-/dev/null}" 2>/dev/null || true
