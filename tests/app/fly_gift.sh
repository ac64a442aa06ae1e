#!/usr/bin/env bash
# The flying gift in the free car ride, headless on the virtual clock: the first gift shows after
# 120 s of game time in the play scene, the next one 120 s after the first show ended, each in
# the log and in the profile's analytics, with the gift music during each show and back after.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -n 40 "$work/run.log"; [ -f "$work/p/analytics.jsonl" ] && cat "$work/p/analytics.jsonl"; exit 1; }
mkdir -p "$work/p"
sqlite3 "$work/p/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                            INSERT INTO prefs VALUES('ModeTypes', 'int', 1);
                            INSERT INTO prefs VALUES('firstEnterFreemode', 'int', 1);"  # its first-entry tip seen
"$exe" --headless --fixed-dt 0.0166667 --scene ingame --profile "$work/p" --frames 20000 \
    --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
grep -q "Scene activated: ingame" "$work/run.log" || fail "the play scene did not load"
[ "$(grep -cx '\[info\] Fly Git StartShow' "$work/run.log")" = "2" ] || fail "not two shows in 333 s"
grep -q '\[error\] Empty Gift path' "$work/run.log" && fail "the scene's paths were not found"
[ "$(grep -c 'FlyRewardControl: gift music "GIFT"' "$work/run.log")" = "2" ] || fail "no gift music at each show"
[ "$(grep -c 'FlyRewardControl: music back to' "$work/run.log")" = "2" ] || fail "the music did not go back after each show"
# Order: music on, back, on, back.
order="$(grep -o 'gift music "GIFT"\|music back to' "$work/run.log" | tr '\n' ,)"
[ "$order" = 'gift music "GIFT",music back to,gift music "GIFT",music back to,' ] || fail "music order: $order"
times=($(grep -F '"event":"Fly_Git_StartShow"' "$work/p/analytics.jsonl" | sed -E 's/.*"time":([0-9.]+).*/\1/'))
[ "${#times[@]}" = "2" ] || fail "analytics holds ${#times[@]} shows"
# The scene is active from the first frames; the wait counts game time from its start.
awk -v t="${times[0]}" 'BEGIN { exit !(t >= 120 && t <= 121) }' || fail "the first show at ${times[0]} s"
# The second: 120 s after the first show's end, which lasts the path's flight (a few seconds).
awk -v a="${times[0]}" -v b="${times[1]}" 'BEGIN { d = b - a; exit !(d > 121 && d < 140) }' \
    || fail "the second show ${times[1]} s after the first at ${times[0]} s"
echo "two gifts 120 s of game time apart (plus the first one's flight), music and analytics each time"
