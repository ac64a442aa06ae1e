#!/usr/bin/env bash
# The level map from the garage, headless, for a player who has played before ("firstEnter" 1):
#  1. (current level 3, levels 1 to 3 open) PLAY and the career's PLAY show the map instead of
#     loading a level; the locked level 4 does nothing; level 1 writes nowlevel 1, loads "ingame" and counts "PlayLevel1" (in the store and,
#     once the run passes its first 11 s, in analytics.jsonl);
#  2. the map's BACK hides the map first: the garage stays.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; inputs="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../support/program_test.sh"
value() { sqlite3 "$work/$1/prefs.db" "select value from prefs where key = '$2'"; }
run() {  # name frames input
    mkdir -p "$work/$1"
    sqlite3 "$work/$1/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                                 INSERT INTO prefs VALUES('firstEnter', 'int', 1);
                                 INSERT INTO prefs VALUES('UserData_nowlevel', 'int', 3);
                                 INSERT INTO prefs VALUES('level2_isunlcok', 'int', 1);
                                 INSERT INTO prefs VALUES('level3_isunlcok', 'int', 1);"
    daily_seen "$work/$1"
    "$exe" --headless --fixed-dt 0.0166667 --frames "$2" --scene Garage --profile "$work/$1" --input "$inputs/$3" \
        --log "$work/$1.log" 2>/dev/null || fail "$1 exited with $?"
}

run play 900 menu-map.input
grep -q '^\[info\] Level map shown' "$work/play.log" || fail "the career play did not show the map"
grep -q '^\[info\] Scene activated: ingame' "$work/play.log" || fail "level 1 on the map did not load the play scene"
[ "$(grep -c '^\[info\] Scene activated: ingame' "$work/play.log")" = "1" ] || fail "the play scene loaded more than once"
[ "$(value play UserData_nowlevel)" = "1" ] || fail "nowlevel is '$(value play UserData_nowlevel)'"
[ "$(value play PlayLevel1)" = "1" ] || fail "PlayLevel1 was not counted once ('$(value play PlayLevel1)')"
[ -z "$(value play PlayLevel4)" ] || fail "the locked level 4 was counted"
grep -q 'PlayLevel1' "$work/play/analytics.jsonl" || fail "no PlayLevel1 event in analytics.jsonl"
grep -q 'Mission step: Park in the zone' "$work/play.log" || fail "level 1 did not start"
no_errors "$work/play.log"

run back 420 menu-map-back.input
grep -q '^\[info\] Level map shown' "$work/back.log" || fail "the map did not show"
grep -q '^\[info\] Level map hidden' "$work/back.log" || fail "BACK did not hide the map"
! grep -q '^\[info\] Scene activated: Cover' "$work/back.log" || fail "BACK left the garage with the map open"
no_errors "$work/back.log"
echo "the map showed on the career play, level 2 stayed locked, level 1 played and was counted; BACK hid the map"
