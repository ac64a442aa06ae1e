#!/usr/bin/env bash
# The free car ride with the throttle key held: the tank still has fuel after 295 s and is empty
# at 310 s, the refill panel opened once.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -n 40 "$work"/*.log; exit 1; }
profile() {
  mkdir -p "$work/$1"
  sqlite3 "$work/$1/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                               INSERT INTO prefs VALUES('ModeTypes', 'int', 1);
                               INSERT INTO prefs VALUES('firstEnterFreemode', 'int', 1);"  # its first-entry tip seen
}
value() { sqlite3 "$work/$1/prefs.db" "select value from prefs where key = '$2'"; }

# The two runs use profiles of their own, so they run side by side.
profile early
profile p
"$exe" --headless --fixed-dt 0.0166667 --frames 17700 --scene ingame --profile "$work/early" \
    --input "$script" --log "$work/early.log" 2>/dev/null & early=$!
"$exe" --headless --fixed-dt 0.0166667 --frames 18600 --scene ingame --profile "$work/p" \
    --input "$script" --log "$work/run.log" 2>/dev/null & full=$!
wait "$early" || fail "the 295 s run exited with $?"
wait "$full" || fail "the run exited with $?"
left=$(value early ModeData_FreeMode1_nowOil)
awk -v v="$left" 'BEGIN { exit !(v > 0.5 && v < 3) }' || fail "after 294 s of draining the tank reads '$left'"
grep -q "refill panel opened" "$work/early.log" && fail "the refill panel opened with fuel in the tank"

grep -q "Scene activated: ingame" "$work/run.log" || fail "the play scene did not load"
[ "$(value p ModeData_FreeMode1_nowOil)" = "0.0" ] || fail "the tank reads '$(value p ModeData_FreeMode1_nowOil)', not 0"
[ "$(value p ModeData_commonOil_nowOil)" = "100.0" ] || fail "the shared tank changed: the free car has its own"
[ "$(grep -c "The fuel tank is empty: refill panel opened" "$work/run.log")" = "1" ] || fail "the refill panel did not open exactly once"
[ "$(value p fristStart_Oil)" = "1" ] || fail "fristStart_Oil was not written"
echo "the free car's tank ran dry between 295 s and 310 s and the refill panel opened once"
