#!/usr/bin/env bash
# The fixture ambulance level (tests/app/fixtures/rescue, level 7) played headless from the
# committed keyboard script with the generated ambulance: the patient counter starts at "0/1", the
# zone beside the patient counts "1/1" once, the stretcher cut-scene shows a patient of the pool and
# hands the car back, the stretcher scene follows as the next step and the level is won; a second
# run gives the same log.
set -euo pipefail
exe="$1"; script="$2"; fixtures="$3"; assets="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run1.log"; exit 1; }

for run in 1 2; do
  mkdir -p "$work/p$run"
  sqlite3 "$work/p$run/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                                  INSERT INTO prefs VALUES('UserData_nowCar', 'string', 'car5');"
  PARKRESCUE_ASSETS="$fixtures:$assets" "$exe" --headless --fixed-dt 0.0166667 --frames 1500 --scene ingame \
      --level 7 --profile "$work/p$run" --input "$script" --log "$work/run$run.log" 2>/dev/null \
      || fail "run $run exited with $?"
done
log="$work/run1.log"
# The line number of the first line holding a text, or fail.
at() { local n; n=$(grep -n -F -m1 "$1" "$log" | cut -d: -f1); [ -n "$n" ] || fail "no line \"$1\""; echo "$n"; }
order=("Patients: 0/1" "Mission step: Patient" "Patients: 1/1" "Stretcher scene: Patient"
       "Stretcher scene over: car5" "Mission step: Stretcher" "Mission step: Rescued" "ShowWinInfoMenu")
last=0
for text in "${order[@]}"; do
  n=$(at "$text")
  [ "$n" -gt "$last" ] || fail "\"$text\" (line $n) comes too early"
  last=$n
done
[ "$(grep -c -F 'Patients: 1/1' "$log")" = "1" ] || fail "the patient was counted more than once"
if grep -q "no current patient\|no patient figures" "$log"; then fail "the cut-scene had no patient"; fi
errors=$(grep '^\[error\]' "$log" | grep -v -F 'GetCountryZone. UnSupport platform:(desktop), return empty' || true)
[ -z "$errors" ] || fail "error lines: $errors"
diff -u "$work/run1.log" "$work/run2.log" || fail "the two runs differ"
echo "ambulance level won: 0/1, 1/1 once, stretcher cut-scene and scene, win; runs repeat"
