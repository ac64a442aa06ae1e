#!/usr/bin/env bash
# A career level played headless from its committed script, over its whole clock: the level is won
# with at least the first star, the next level unlocked (below level 40), the coins raised, and a
# second run gives the same log, and no step starts after the success step.
#   level_win.sh <parkrescue> <level> <script> <frames>
set -euo pipefail
exe="$1"; level="$2"; script="$3"; frames="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (level $level): $*"; tail -40 "$work/run1.log"; exit 1; }
for run in 1 2; do
    "$exe" --headless --fixed-dt 0.0166667 --frames "$frames" --scene ingame --level "$level" \
        --profile "$work/p$run" --input "$script" --log "$work/run$run.log" 2>/dev/null || fail "run $run exited with $?"
done
grep -q "ShowWinInfoMenu" "$work/run1.log" || fail "no win"
# Once the level's success step has started, no step starts again (a finished group's children
# included).
level_file="$(dirname "$0")/../../content/levels/Level$level.json"
while IFS= read -r name; do
    after=$(awk -v s="Mission step: $name (" 'found && /Mission step: / {print} index($0, s) {found=1}' "$work/run1.log")
    [ -z "$after" ] || fail "a step starts after the success step '$name': $after"
done < <(jq -r '.steps[] | select(.step == "Success") | .fields.nodeName' "$level_file")
value() { sqlite3 "$work/p1/prefs.db" "select value from prefs where key = '$1'"; }
if [ "$level" -lt 40 ]; then
    [ "$(value "level$((level + 1))_isunlcok")" = "1" ] || fail "level $((level + 1)) not unlocked"
fi
stars=$(value "level${level}_nowStars")
[ "${stars:-0}" -ge 1 ] || fail "no star (level${level}_nowStars = '$stars')"
money=$(value UserData_money)
[ "${money:-0}" -gt 2000 ] || fail "coins not paid (UserData_money = '$money')"
diff -u "$work/run1.log" "$work/run2.log" >/dev/null || fail "the second run's log differs"
echo "level $level won: $stars stars, UserData_money = $money"
