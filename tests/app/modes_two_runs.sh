#!/usr/bin/env bash
# Two runs on one profile. The first opens the mode screen from the garage and unlocks
# the free car ride with coins; the second finds it unlocked, pays nothing again, and plays it.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; unlock_script="$2"; play_script="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work"/run*.log; exit 1; }
value() { sqlite3 "$work/p/prefs.db" "select value from prefs where key = '$1'"; }

daily_seen "$work/p"
"$exe" --headless --fixed-dt 0.0166667 --frames 420 --scene Garage --profile "$work/p" \
    --input "$unlock_script" --log "$work/run1.log" 2>/dev/null || fail "the first run exited with $?"
[ "$(value FirstEnterGame_ModeData)" = "1" ] || fail "the mode table was not seeded"
[ "$(value ModeData_FreeMode1_unlock)" = "1" ] || fail "the free car ride was not unlocked"
[ "$(value ModeData_FreeMode2_unlock)" = "0" ] || fail "the plane ride changed"
[ "$(value UserData_FreeMode1)" = "1" ] || fail "the player record's free-ride flag was not written"
money=$(value UserData_money)
[ "$money" = "500" ] || fail "the price was not paid once (UserData_money = '$money')"
oil=$(value ModeData_FreeMode1_nowOil)

"$exe" --headless --fixed-dt 0.0166667 --frames 600 --scene Garage --profile "$work/p" \
    --input "$play_script" --log "$work/run2.log" 2>/dev/null || fail "the second run exited with $?"
grep -q "Scene activated: ingame" "$work/run2.log" || fail "the unlocked ride was not played"
grep -q "locked; it is not played" "$work/run2.log" && fail "the ride read as locked in the second run"
[ "$(value ModeData_FreeMode1_unlock)" = "1" ] || fail "the unlock was lost"
[ "$(value UserData_money)" = "$money" ] || fail "coins changed in the second run ($(value UserData_money))"
[ "$(value ModeTypes)" = "1" ] || fail "the free car mode was not stored"
[ "$(value ModeData_FreeMode1_haveEnteredFreeMode)" = "1" ] || fail "the entry was not saved"
[ "$(value HaveEnteredFreeMode)" = "1" ] || fail "HaveEnteredFreeMode was not written"
[ "$(value ModeData_FreeMode1_nowOil)" = "$oil" ] || fail "the fuel level changed ($oil -> $(value ModeData_FreeMode1_nowOil))"
echo "free car unlocked once for 1500 coins, still unlocked and entered in the second run"
