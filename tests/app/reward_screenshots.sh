#!/usr/bin/env bash
# The rewards in a window on an X server of its own, each drawn into a screenshot: the free
# ride's checkpoint pop flying to the coin counter, the daily panel with day 1's pop on its way
# to the panel's counter, and the flying gift over the town. REWARD_SHOTS=DIR keeps the pictures.
set -euo pipefail
exe="$1"; inputs="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; tail -n 30 "$f"; done; exit 1; }
free_ride() { mkdir -p "$work/$1"
  sqlite3 "$work/$1/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                               INSERT INTO prefs VALUES('ModeTypes', 'int', 1);
                            INSERT INTO prefs VALUES('firstEnterFreemode', 'int', 1);"; }  # the free ride's first-entry tip seen
shot() {  # name scene frames input [extra options]
  local name="$1" scene="$2" frames="$3" input="$4"; shift 4
  "$xvfb_runner" "$exe" "$@" --fixed-dt 0.0166667 --frames "$frames" --scene "$scene" --profile "$work/$name" \
      --input "$inputs/$input" --screenshot "$work/$name.png" --log "$work/$name.log" 2>/dev/null \
      || fail "the $name run exited with $?"
  [ -f "$work/$name.png" ] || fail "no $name screenshot"
  local size; size=$(stat -c %s "$work/$name.png")
  [ "$size" -gt 40000 ] || fail "the $name screenshot is nearly empty ($size bytes)"
  # The device layer reports once that a desktop has no country zone, and the gas pad reports
  # its release with the key still counted down (both by design); nothing else may fail.
  ! grep '^\[error\]' "$work/$name.log" | grep -v '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
      | grep -qv '^\[error\] Gas:Vertical relsease from' || fail "errors in the $name run"
  [ -n "${REWARD_SHOTS:-}" ] && cp "$work/$name.png" "$REWARD_SHOTS/$name.png"
  echo "$name screenshot: $size bytes"
}
free_ride pop
shot pop ingame 360 reward-pop.input
grep -q 'Mission step: Ride on' "$work/pop.log" || fail "the ride's checkpoint was not reached"
shot daily Garage 244 reward-daily.input
grep -q '^\[info\] Fly Git\|DailyBonusControl' "$work/daily.log" && fail "unexpected lines in the daily run"
free_ride gift
shot gift ingame 420 reward-gift.input --dev
grep -qx '\[info\] Fly Git StartShow' "$work/gift.log" || fail "the gift did not show"
