#!/usr/bin/env bash
# The mode screen in a window on an X server of its own, after the free car ride was unlocked
# with coins: the three mode buttons and the play control drawn into a screenshot, the unlock
# and the coins saved.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
daily_seen "$work/p"
"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 420 --scene Garage --profile "$work/p" \
    --input "$script" --screenshot "$work/modes.png" --log "$work/run.log" 2>/dev/null \
    || { cat "$work/run.log"; echo "FAIL: the run exited with $?"; exit 1; }
[ -f "$work/modes.png" ] || { cat "$work/run.log"; echo "FAIL: no screenshot"; exit 1; }
size=$(stat -c %s "$work/modes.png")
[ "$size" -gt 40000 ] || { echo "FAIL: the screenshot is nearly empty ($size bytes)"; exit 1; }
saved=$(sqlite3 "$work/p/prefs.db" "select key, value from prefs where key like 'ModeData_FreeMode1_unlock' or key = 'UserData_money'")
echo "$saved" | grep -q "ModeData_FreeMode1_unlock|1" || { echo "FAIL: unlock not saved: $saved"; exit 1; }
echo "$saved" | grep -q "UserData_money|500" || { echo "FAIL: coins not saved: $saved"; exit 1; }
echo "mode screen screenshot: $size bytes"
