#!/usr/bin/env bash
# A free ride played headless from a committed script, with the ride stored as the current mode
# (as the mode screen stores it) and a fixed seed: the script finishes two tasks, each paying
# 5000 coins, with one player vehicle in the scene throughout; the ride's fuel tank falls.
#   free_ride_tasks.sh EXE SCRIPT MODE SEED FRAMES SOURCE_ASSETS GENERATED_ASSETS
# MODE 1 is the free car ride, 2 the free plane ride (its tasks done by the helicopter: a task's
# switch to the car is refused and the task goes on). The task pool is held to level 4 alone (a
# copy of the generated assets without the other task templates), so the draws do not move as
# levels 3 to 19 are added; the seed fixes the rest (traffic, weather).
set -euo pipefail
exe="$1"; script="$2"; mode="$3"; seed="$4"; frames="$5"; source_assets="$6"; generated="$7"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; grep -v "^\[info\] POS" "$work/run.log" | tail -n 40; exit 1; }
value() { sqlite3 "$work/p/prefs.db" "select value from prefs where key = '$1'"; }

# The generated assets, every file linked, without the task templates other than level 4's.
cp -rs "$generated" "$work/assets"
for t in "$work"/assets/Level/Level*.json; do
  n="$(basename "$t" .json)"; n="${n#Level}"
  case "$n" in *[!0-9]*|"") continue ;; esac
  if [ "$n" -ge 3 ] && [ "$n" -le 19 ] && [ "$n" != 4 ]; then rm "$t"; fi
done
[ -e "$work/assets/Level/Level4.json" ] || fail "no level 4 template"

tank=FreeMode$mode
mkdir -p "$work/p"
sqlite3 "$work/p/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                            INSERT INTO prefs VALUES('ModeTypes', 'int', $mode);
                            INSERT INTO prefs VALUES('firstEnterFreemode', 'int', 1);
                            INSERT INTO prefs VALUES('UserData_money', 'int', 1000);"
PARKRESCUE_ASSETS="$source_assets:$work/assets" "$exe" --headless --fixed-dt 0.0166667 --frames "$frames" \
    --scene ingame --seed "$seed" --profile "$work/p" --input "$script" --log "$work/run.log" 2>/dev/null \
    || fail "the run exited with $?"
log="$work/run.log"
grep -q "Scene activated: ingame" "$log" || fail "the play scene did not load"
grep -q "Mission step: First checkpoint" "$log" || fail "the ride's own template did not start"
finished="$(grep -c "Free ride task finished: Level/Level4, +5000 coins, player vehicles 1" "$log" || true)"
[ "$finished" = 2 ] || fail "$finished tasks finished with one player vehicle, not 2"
[ "$(grep -c "Free ride task finished" "$log")" = 2 ] || fail "a task finished with another vehicle count"
# 1000 to start, 10 for the ride's own checkpoint, 5000 a task.
[ "$(value UserData_money)" = 11010 ] || fail "the coins read '$(value UserData_money)', not 1000 + 10 + 2 x 5000"
grep -q "Level state: fail" "$log" && fail "the ride failed"
if [ "$mode" = 2 ]; then
  grep -q "DriveCarChange: switch to the car asked for, but there is no car" "$log" \
    || fail "no task asked for the car (the refused switch)"
  grep -q "创建汽车" "$log" && fail "a car was created in the free plane ride"
fi
# The ride drains the tank its mode's row names: its own, or the shared one.
own="$(value ModeData_${tank}_nowOil)"; shared="$(value ModeData_commonOil_nowOil)"
awk -v a="$own" -v b="$shared" 'BEGIN { exit !(a < 100 || b < 100) }' \
  || fail "neither the ride's tank ('$own') nor the shared one ('$shared') fell"
echo "two tasks finished and paid, one player vehicle, the tanks at $own (own) and $shared (shared)"
