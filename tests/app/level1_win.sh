#!/usr/bin/env bash
# Level 1 played headless from the committed keyboard script: the car parks in the zone and the
# level is won, with the next level unlocked and the coins written to prefs.db.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }

"$exe" --headless --fixed-dt 0.0166667 --frames 1800 --scene ingame --level 1 --profile "$work/p" \
    --input "$script" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
grep -q "ShowWinInfoMenu" "$work/run.log" || fail "no win"
value() { sqlite3 "$work/p/prefs.db" "select value from prefs where key = '$1'"; }
[ "$(value level2_isunlcok)" = "1" ] || fail "level 2 not unlocked"
start=$(sqlite3 "$work/p/prefs.db" "select count(*) from prefs where key = 'UserData_money'")
money=$(value UserData_money)
[ "$start" = "1" ] && [ "$money" -gt 2000 ] || fail "coins not paid (UserData_money = '$money')"
echo "level 1 won: level2_isunlcok = 1, UserData_money = $money"
