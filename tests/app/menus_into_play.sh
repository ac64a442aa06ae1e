#!/usr/bin/env bash
# From the garage into play, headless on the virtual clock with touches (virtual screen
# 1280x720, origin bottom left):
#  1. SETTINGS, then the tilt layout, BACK, then PLAY and the career's PLAY on the mode screen:
#     "CtrlType" is 1, "firstEnter" is 1 and level 1 runs;
#  2. PLAY, the free car ride unlocked with coins and played, then up the street: the ride's
#     checkpoint pays its coins and a task begins.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; cat "$f"; done; exit 1; }
run() {  # name frames script
    printf "$3" > "$work/$1.input"
    daily_seen "$work/$1"
    "$exe" --headless --fixed-dt 0.02 --frames "$2" --scene Garage --profile "$work/$1" \
        --input "$work/$1.input" --log "$work/$1.log" 2>/dev/null || fail "$1 exited with $?"
}
value() { sqlite3 "$work/$1/prefs.db" "select value from prefs where key = '$2'"; }

# 1. Settings: SETTINGS (120, 40), TILT (640, 340), BACK (100, 655); then PLAY (640, 40) and the
# mode screen's PLAY (640, 160).
run play 700 '1.0 tap 120 40\n2.5 tap 640 340\n3.5 tap 100 655\n5.0 tap 640 40\n6.0 tap 640 160\n'
[ "$(value play CtrlType)" = "1" ] || fail "the settings screen did not store the tilt layout"
[ "$(value play firstEnter)" = "1" ] || fail "the first career play was not remembered"
grep -q '^\[info\] Scene activated: ingame' "$work/play.log" || fail "PLAY did not open the play scene"
grep -q '^\[info\] Level state: running' "$work/play.log" || fail "the level did not start"
grep -q 'Mission step: Park in the zone' "$work/play.log" || fail "PLAY did not start level 1"

# 2. PLAY (640, 40), Free Car (640, 440), UNLOCK (640, 160), COINS (370, 370), PLAY (640, 160);
# throttle up the street to the checkpoint, then brake.
run ride 1150 '1.0 tap 640 40\n2.5 tap 640 440\n3.5 tap 640 160\n4.5 tap 370 370\n5.5 tap 640 160\n9.6 tap 640 360\n10.5 key down W\n15.5 key up W\n15.5 key down S\n17.5 key up S\n'
grep -q 'Mission step: First checkpoint' "$work/ride.log" || fail "the free ride has no checkpoint"
# The checkpoint's success step draws a task among the task levels; whichever it is, its steps start.
[ "$(sed -n '/Mission step: Ride on/,$p' "$work/ride.log" | grep -c 'Mission step:')" -ge 2 ] || fail "no task after the checkpoint"
! grep -q 'task template .* is missing' "$work/ride.log" || fail "a task was drawn without a template"
# 2000 at the start, 1500 for the ride, 10 at the checkpoint.
[ "$(value ride UserData_money)" = "510" ] || fail "the checkpoint did not pay (money $(value ride UserData_money))"
echo "settings stored the tilt layout, the career PLAY started level 1, the free ride paid its checkpoint and began a task"
