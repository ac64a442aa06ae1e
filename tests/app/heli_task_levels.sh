#!/usr/bin/env bash
# The helicopter's tasks in the career levels that hold them, each played headless from its
# committed script, following the log:
#   20  two fires: each task's zone holds the helicopter over the fire, the spray puts it out and the
#       next step starts; then the landing on the pad wins;
#   22  the hook takes the crate, and the same crate is dropped at the boatyard with the hook left
#       empty, once each; then the landing wins;
#   24  the goods: goodNumber 3 drops four goods (3, 2, 1, 0 more to come) before the next step,
#       goodNumber 0 drops one and the step ends; then the landing wins.
# No error line but the desktop's country-zone notice, no crash, no game over.
#   heli_task_levels.sh <parkrescue> <tests/app folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/log_order.sh"
exe="$1"; scripts="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (level $level): $*"; cat "$work/run.log"; exit 1; }
count() { grep -c -F "$1" "$work/run.log" || true; }
for level in 20 22 24; do
  rm -rf "$work/p"
  "$exe" --headless --fixed-dt 0.0166667 --frames 7200 --scene ingame --level "$level" --profile "$work/p" \
      --input "$scripts/level$level-win.input" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
  case "$level" in
    20) in_order "$work/run.log" "Mission step: First barn" "Mission step: Second barn" "Mission step: Land on the pad" \
                 "Mission step: Fires out" "ShowWinInfoMenu" ;;
    22) in_order "$work/run.log" "Mission step: Hook the crate" "Load HeliLoad(Clone) hangs on the hook" \
                 "Mission step: Drop it at the boatyard" "Load HeliLoad(Clone) dropped; the hook is empty" \
                 "Mission step: Land on the quay" "Mission step: Delivered" "ShowWinInfoMenu"
        [ "$(count "hangs on the hook")" = 1 ] || fail "the crate was hooked more than once"
        [ "$(count "the hook is empty")" = 1 ] || fail "the crate was dropped more than once" ;;
    24) in_order "$work/run.log" "Mission step: Goods for the farm" "Goods for the farm: a good dropped, 3 more to come" \
                 "Goods for the farm: a good dropped, 2 more to come" "Goods for the farm: a good dropped, 1 more to come" \
                 "Goods for the farm: a good dropped, 0 more to come" "Mission step: One crate for the barn" \
                 "One crate for the barn: a good dropped, 0 more to come" "Mission step: Land at the road end" \
                 "ShowWinInfoMenu"
        [ "$(count "Goods for the farm: a good dropped")" = 4 ] || fail "not four goods at the farm"
        [ "$(count "One crate for the barn: a good dropped")" = 1 ] || fail "not one good at the barn" ;;
  esac
  if grep -q "GameOver!\|Accident!\|nothing on the hook\|names no load" "$work/run.log"; then fail "the task went wrong"; fi
  errors=$(grep '^\[error\]' "$work/run.log" | grep -v -F 'GetCountryZone. UnSupport platform:(desktop), return empty' || true)
  [ -z "$errors" ] || fail "error lines: $errors"
  echo "level $level: the helicopter's tasks done in order"
done
