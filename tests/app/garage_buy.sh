#!/usr/bin/env bash
# The garage from a fresh profile holding 3000 coins: tapping the vehicle beside the chosen one on
# the carousel shows car2 locked; BUY with exactly its price leaves 0 coins and owns it; an upgrade
# with no coins opens the not-enough dialog and changes nothing; the chosen car stays car1.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -n 40 "$work"/*.log; exit 1; }
value() { sqlite3 "$work/p/prefs.db" "select value from prefs where key = '$1'"; }
mkdir -p "$work/p"
sqlite3 "$work/p/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                            INSERT INTO prefs VALUES('UserData_money', 'int', 3000);"
daily_seen "$work/p"
"$exe" --headless --fixed-dt 0.0166667 --frames 300 --scene Garage --profile "$work/p" \
    --input "$script" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
grep -q "Scene activated: Garage" "$work/run.log" || fail "the garage did not open"
[ "$(value car2_isunlcok)" = "1" ] || fail "car2 was not bought (car2_isunlcok = '$(value car2_isunlcok)')"
[ "$(value UserData_money)" = "0" ] || fail "the price was not paid exactly (UserData_money = '$(value UserData_money)')"
level=$(value car2_nowLevel)
[ -z "$level" ] || [ "$level" = "0" ] || fail "an upgrade without coins changed the level ($level)"
now=$(value UserData_nowCar)
[ -z "$now" ] || [ "$now" = "car1" ] || fail "browsing changed the chosen car ($now)"
# The device layer reports once that a desktop has no country zone; nothing else may fail.
! grep '^\[error\]' "$work/run.log" | grep -qv '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
    || fail "errors in the garage run"
echo "car2 bought for exactly its 3000 coins, the upgrade without coins changed nothing"
