#!/usr/bin/env bash
# A fixture rescue level (tests/app/fixtures/rescue) played headless from a committed keyboard
# script with a generated vehicle, and a second run that must give the same log:
#   7   the ambulance: the patient counter "0/1", the zone beside the patient counts "1/1" once, the
#       stretcher cut-scene shows a patient of the pool and hands the car back, the stretcher
#       scene follows as the next step, the level is won;
#   17  the helicopter: the same counter, the ladder lift shows the pool patient's figure and hands
#       the helicopter back, the next step wins.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/log_order.sh"
exe="$1"; script="$2"; fixtures="$3"; assets="$4"; level="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run1.log"; exit 1; }

case "$level" in
  7) car="car5"
     order=("Patients: 0/1" "Mission step: Patient" "Patients: 1/1" "Stretcher scene: Patient"
            "Stretcher scene over: car5" "Mission step: Stretcher" "Mission step: Rescued" "ShowWinInfoMenu") ;;
  17) car=""
      order=("Patients: 0/1" "Mission step: Patient" "Patients: 1/1" "Ladder lift: Patient"
             "Ladder lift over: plane" "Mission step: Lifted" "ShowWinInfoMenu") ;;
  *) echo "unknown rescue level $level"; exit 2 ;;
esac

for run in 1 2; do
  mkdir -p "$work/p$run"
  if [ -n "$car" ]; then
    sqlite3 "$work/p$run/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                                    INSERT INTO prefs VALUES('UserData_nowCar', 'string', '$car');"
  fi
  PARKRESCUE_ASSETS="$fixtures:$assets" "$exe" --headless --fixed-dt 0.0166667 --frames 2400 --scene ingame \
      --level "$level" --profile "$work/p$run" --input "$script" --log "$work/run$run.log" 2>/dev/null \
      || fail "run $run exited with $?"
done
log="$work/run1.log"
in_order "$log" "${order[@]}"
[ "$(grep -c -F 'Patients: 1/1' "$log")" = "1" ] || fail "the patient was counted more than once"
if grep -q "no current patient\|no patient figure\|GameOver!\|Accident!" "$log"; then fail "the rescue went wrong"; fi
errors=$(grep '^\[error\]' "$log" | grep -v -F 'GetCountryZone. UnSupport platform:(desktop), return empty' || true)
[ -z "$errors" ] || fail "error lines: $errors"
diff -u "$work/run1.log" "$work/run2.log" || fail "the two runs differ"
echo "rescue level $level won: ${order[*]}; runs repeat"
