#!/usr/bin/env bash
# The mode screen in a window on an X server of its own, after the free car ride was unlocked
# with coins: the three mode buttons and the play control drawn into a screenshot, the unlock
# and the coins saved.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_shot.sh"
daily_seen "$work/p"
window_shot modes 40000 --frames 420 --scene Garage
saved=$(sqlite3 "$work/p/prefs.db" "select key, value from prefs where key like 'ModeData_FreeMode1_unlock' or key = 'UserData_money'")
echo "$saved" | grep -q "ModeData_FreeMode1_unlock|1" || { echo "FAIL: unlock not saved: $saved"; exit 1; }
echo "$saved" | grep -q "UserData_money|500" || { echo "FAIL: coins not saved: $saved"; exit 1; }
echo "mode screen screenshot: $size bytes"
