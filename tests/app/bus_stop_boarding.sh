#!/usr/bin/env bash
# Level 14 played headless from its committed script: the bus parks at the stop, the three
# passengers set off one after another and climb in ("doOnce" once the last is on board) before
# the bus drives on to the end of the line and the level is won; a second run gives the same log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/log_order.sh"
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; grep -v '^$' "$work/run1.log" | tail -40; exit 1; }
for run in 1 2; do
  "$exe" --headless --fixed-dt 0.0166667 --frames 7200 --scene ingame --level 14 --profile "$work/p$run" \
      --input "$script" --log "$work/run$run.log" 2>/dev/null || fail "run $run exited with $?"
done
log="$work/run1.log"
in_order "$log" "Mission step: Stop for the passengers" "PostNotification: PlayDown" "walks to the bus (1/3)" \
    "walks to the bus (2/3)" "walks to the bus (3/3)" "doOnce" "PostNotification: PlayUp" \
    "Mission step: End of the line" "ShowWinInfoMenu"
[ "$(grep -c -F 'walks to the bus' "$log")" = "3" ] || fail "not three passengers"
[ "$(grep -c -F 'doOnce' "$log")" = "1" ] || fail "boarding ended more than once"
errors=$(grep '^\[error\]' "$log" | grep -v -F 'GetCountryZone. UnSupport platform:(desktop), return empty' || true)
[ -z "$errors" ] || fail "error lines: $errors"
diff -u "$work/run1.log" "$work/run2.log" >/dev/null || fail "the two runs differ"
echo "three passengers boarded the bus at the stop; the level was won; runs repeat"
