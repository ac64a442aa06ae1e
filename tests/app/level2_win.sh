#!/usr/bin/env bash
# Level 2 played headless from the committed keyboard script: the helicopter takes off, puts out
# both fires with its water, the pad appears with its tip (closed by a tap that nothing below
# hears), and the landing on it wins the level; level 3 is
# unlocked in prefs.db, and a second run gives the same log.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run1.log"; exit 1; }

for run in 1 2; do
  "$exe" --headless --fixed-dt 0.0166667 --frames 3600 --scene ingame --level 2 --profile "$work/p$run" \
      --input "$script" --log "$work/run$run.log" 2>/dev/null || fail "run $run exited with $?"
done
log="$work/run1.log"
[ "$(grep -c 'Every fire of the level is out' "$log")" = "1" ] || fail "the last fire did not go out exactly once"
grep -q "ParkOk" "$log" || fail "no landing on the pad"
grep -q "ShowWinInfoMenu" "$log" || fail "no win"
if grep -q "GameOver!\|Accident!" "$log"; then fail "the helicopter failed"; fi
# The tap that closes the tip lands where the pause button is: the tip covers it.
if grep -q "Level state: pause" "$log"; then fail "the tap on the tip reached the pause button"; fi
value() { sqlite3 "$work/p1/prefs.db" "select value from prefs where key = '$1'"; }
[ "$(value level3_isunlcok)" = "1" ] || fail "level 3 not unlocked"
diff -u "$work/run1.log" "$work/run2.log" || fail "the two runs differ"
echo "level 2 won: fires out, pad landed, level3_isunlcok = 1, runs repeat"
