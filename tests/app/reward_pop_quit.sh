#!/usr/bin/env bash
# The free car ride's first checkpoint pays 10 coins through the HUD's pop; the run ends while
# the pop is still in the air, and the coins are in prefs.db all the same, once. A second run
# that ends after the pop has landed stores the same amount.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -n 40 "$work"/*.log; exit 1; }
value() { sqlite3 "$work/$1/prefs.db" "select value from prefs where key = '$2'"; }
run() {  # name frames
  mkdir -p "$work/$1"
  sqlite3 "$work/$1/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                               INSERT INTO prefs VALUES('ModeTypes', 'int', 1);
                            INSERT INTO prefs VALUES('firstEnterFreemode', 'int', 1);"  # its first-entry tip seen
  "$exe" --headless --fixed-dt 0.0166667 --frames "$2" --scene ingame --profile "$work/$1" \
      --input "$script" --log "$work/$1.log" 2>/dev/null || fail "the $1 run exited with $?"
  grep -q 'Mission step: Ride on' "$work/$1.log" || fail "the $1 run missed the checkpoint"
}
# The checkpoint is passed at about 5 s (frame 300); its pop lands 2 s later (about frame 420).
run quit 330
[ "$(value quit UserData_money)" = "2010" ] || fail "quitting mid-pop stored '$(value quit UserData_money)', not 2010"
run landed 600
[ "$(value landed UserData_money)" = "2010" ] || fail "the landed pop stored '$(value landed UserData_money)', not 2010"
echo "the checkpoint's 10 coins are stored once, whether the run ends before or after the pop lands"
