#!/usr/bin/env bash
# The free car ride in the town, in a window on an X server of its own: unlocked with coins in a
# first run, entered from the mode screen in a second; the screenshot shows the
# town, its traffic and the mini-map, and the run logs no error.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; unlock="$2"; ride="$3"; xvfb_runner="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }
daily_seen "$work/p"
"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 420 --scene Garage --profile "$work/p" \
    --input "$unlock" --log "$work/unlock.log" 2>/dev/null || { cat "$work/unlock.log"; echo "FAIL: unlock run"; exit 1; }
"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 720 --scene Garage --profile "$work/p" \
    --input "$ride" --screenshot "$work/town.png" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
grep -q "Scene activated: ingame" "$work/run.log" || fail "the ride never started"
grep -q "Level state: running" "$work/run.log" || fail "the ride is not running"
# The desktop has no location zone: the service hub's start-up says so as an error, by design.
! grep "^\[error\]" "$work/run.log" | grep -v -q "GetCountryZone. UnSupport platform:(desktop), return empty" ||
    fail "errors in the log"
[ -f "$work/town.png" ] || fail "no screenshot"
size=$(stat -c %s "$work/town.png")
[ "$size" -gt 100000 ] || fail "the screenshot is nearly empty ($size bytes)"
if [ -n "${PR_KEEP_SCREENSHOT:-}" ]; then cp "$work/town.png" "$PR_KEEP_SCREENSHOT"; fi
echo "town screenshot: $size bytes"
