#!/usr/bin/env bash
# The free car ride entered from the garage, headless on the virtual clock with touches (virtual
# screen 1280x720, origin bottom left): PLAY, the free car ride unlocked with coins and played;
# the loading screen shows the first stunt picture and moves the turn on; the ride's first-entry
# tip stops the game until a tap after its first second; then up the street through the row of
# stars: the star stunts complete and the chain of three is cheered.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/ride.log"; exit 1; }
value() { sqlite3 "$work/p/prefs.db" "select value from prefs where key = '$1'"; }

# PLAY (640, 40), Free Car (640, 440), UNLOCK (640, 160), COINS (370, 370), PLAY (640, 160); a tap
# on the tip at 9.0 s (too early: the tip opens at about 8.4 s), another at 9.6 s; then throttle.
printf '1.0 tap 640 40\n2.5 tap 640 440\n3.5 tap 640 160\n4.5 tap 370 370\n5.5 tap 640 160\n9.0 tap 640 360\n9.6 tap 640 360\n10.5 key down W\n14.0 key up W\n14.0 key down S\n16.0 key up S\n' > "$work/ride.input"
daily_seen "$work/p"
"$exe" --headless --fixed-dt 0.02 --frames 900 --scene Garage --profile "$work/p" \
    --input "$work/ride.input" --log "$work/ride.log" 2>/dev/null || fail "the ride exited with $?"
log="$work/ride.log"
[ "$(value StuntShowIndex)" = "1" ] || fail "one load through the loading screen left StuntShowIndex '$(value StuntShowIndex)', not 1"
[ "$(grep -c 'Tip shown: Tip2_FreeMode' "$log")" = "1" ] || fail "the first-entry tip did not show once"
[ "$(grep -c 'Tip closed: Tip2_FreeMode' "$log")" = "1" ] || fail "the tip was not closed by the second tap"
[ "$(grep -c 'Stunt complete: Star Collector +50' "$log")" = "3" ] || fail "not every star was collected"
[ "$(grep -c 'Stunt complete: Star Chain +200' "$log")" = "1" ] || fail "the three stars made no chain"
if grep -q "No StuntDetector" "$log"; then fail "the play scene has no stunt detector"; fi
if grep "^\[error\]" "$log" | grep -qv "GetCountryZone"; then fail "error lines in the log"; fi
echo "loading picture turned, first-entry tip closed by the late tap, three stars collected as a chain"
