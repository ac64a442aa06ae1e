#!/usr/bin/env bash
# The fixture ladder rescue (tests/app/fixtures/rescue level 16) played headless from the committed
# helicopter script: the helicopter hovers in the ladder task's zone, three passengers walk to the
# ladder and climb in, the task completes and the success step wins; a second run gives the same log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/log_order.sh"
exe="$1"; script="$2"; fixtures="$3"; assets="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run1.log"; exit 1; }
for run in 1 2; do
  mkdir -p "$work/p$run"
  PARKRESCUE_ASSETS="$fixtures:$assets" "$exe" --headless --fixed-dt 0.0166667 --frames 3600 --scene ingame \
      --level 16 --profile "$work/p$run" --input "$script" --log "$work/run$run.log" 2>/dev/null \
      || fail "run $run exited with $?"
done
log="$work/run1.log"
in_order "$log" "Mission step: Rescue" "(1/3)" "(2/3)" "(3/3)" "Boarding over: 3 on board" \
    "Mission step: Lifted" "ShowWinInfoMenu"
[ "$(grep -c -F 'Boarding: ' "$log")" = "3" ] || fail "not three boarders"
if grep -q "GameOver!\|Accident!\|no boarding path\|too few stand spots" "$log"; then fail "the rescue went wrong"; fi
errors=$(grep '^\[error\]' "$log" | grep -v -F 'GetCountryZone. UnSupport platform:(desktop), return empty' || true)
[ -z "$errors" ] || fail "error lines: $errors"
diff -u "$work/run1.log" "$work/run2.log" || fail "the two runs differ"
echo "ladder rescue of three won; runs repeat"
