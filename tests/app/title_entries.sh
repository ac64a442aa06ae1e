#!/usr/bin/env bash
# The title screen from the splash, headless, on one profile:
#  1. a first start: PLAY loads "ingame" (through "Loading", never the garage) and writes "firstEnter" 1;
#  2. a later start: the sound switch in the settings turns the sounds off, then PLAY goes through
#     "Loading" to "Garage";
#  3. with only the free car ride unlocked: "Plane" does nothing, "Car" starts the free car ride
#     (the stored mode is 1, so the level runs the ride, not a career level).
set -euo pipefail
exe="$1"; inputs="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../support/program_test.sh"
value() { sqlite3 "$work/p/prefs.db" "select value from prefs where key = '$1'"; }
run() {  # name frames input
    "$exe" --headless --fixed-dt 0.0166667 --frames "$2" --profile "$work/p" --input "$inputs/$3" \
        --log "$work/$1.log" 2>/dev/null || fail "$1 exited with $?"
}

run first 600 menu-title.input
grep -q '^\[info\] Scene activated: Cover' "$work/first.log" || fail "the title did not open"
grep -q '^\[info\] Scene activated: ingame' "$work/first.log" || fail "the first PLAY did not load the play scene"
! grep -q '^\[info\] Scene activated: Garage' "$work/first.log" || fail "the first PLAY went through the garage"
[ "$(value firstEnter)" = "1" ] || fail "the first career play was not remembered"
grep -q 'Mission step: Park in the zone' "$work/first.log" || fail "the first PLAY did not start level 1"
no_errors "$work/first.log"

run later 1100 menu-title-later.input
case "$(value AudioManager_SoundVolume)" in 0|0.0) true ;; *) false ;; esac || fail "the sound switch was not stored ('$(value AudioManager_SoundVolume)')"
grep -A3 '^\[info\] Scene activated: Cover' "$work/later.log" >/dev/null || fail "no title on the later start"
cover=$(grep -n '^\[info\] Scene activated: Cover' "$work/later.log" | head -1 | cut -d: -f1)
loading=$(grep -n '^\[info\] Scene activated: Loading' "$work/later.log" | head -1 | cut -d: -f1)
garage=$(grep -n '^\[info\] Scene activated: Garage' "$work/later.log" | head -1 | cut -d: -f1)
[ -n "$loading" ] && [ -n "$garage" ] && [ "$cover" -lt "$loading" ] && [ "$loading" -lt "$garage" ] \
    || fail "the later PLAY did not go through Loading to Garage"
no_errors "$work/later.log"

sqlite3 "$work/p/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('ModeData_FreeMode1_unlock', 'int', 1);
                            INSERT OR REPLACE INTO prefs VALUES('UserData_FreeMode1', 'int', 1);"
run freecar 1300 menu-title-freecar.input
grep -q '^\[info\] Scene activated: ingame' "$work/freecar.log" || fail "\"Car\" did not start the free ride"
[ "$(value ModeTypes)" = "1" ] || fail "the free ride did not store its mode (ModeTypes '$(value ModeTypes)')"
grep -q 'Mission step: First checkpoint' "$work/freecar.log" || fail "the free car ride did not run (a career level instead?)"
! grep -q 'Mission step: Park in the zone' "$work/freecar.log" || fail "\"Car\" ran the career's level 1"
no_errors "$work/freecar.log"
echo "first PLAY into play, later PLAY to the garage with the sound switch stored, \"Car\" into the free car ride"
