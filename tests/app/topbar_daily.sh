#!/usr/bin/env bash
# The garage's top bar headless on chosen calendar days (--date), one profile across the runs:
#  1. the day's first visit opens the daily panel by itself, a second visit that day does not,
#     the next day's first visit does again;
#  2. the daily button is lit while today's advert bonus is untaken, dark once it is taken, and lit
#     again the next day;
#  3. DAILY twice opens and closes the panel; SETTINGS over the daily panel opens the settings;
#  4. the back key over the level map closes the map first; the exit dialog comes at the next press.
set -euo pipefail
exe="$1"; inputs="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; grep -v 'Garage shows' "$f" | tail -n 40; done; exit 1; }
set_pref() { sqlite3 "$work/p/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                                        INSERT OR REPLACE INTO prefs VALUES('$1', 'int', $2);"; }
run() {  # name date frames [input]
    local input=()
    [ -n "${4:-}" ] && input=(--input "$inputs/$4")
    "$exe" --headless --fixed-dt 0.0166667 --date "$2" --frames "$3" --scene Garage --profile "$work/p" \
        "${input[@]}" --log "$work/$1.log" 2>/dev/null || fail "$1 exited with $?"
    ! grep '^\[error\]' "$work/$1.log" | grep -qv '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
        || fail "errors in $1"
}
opens() { grep -c '^\[info\] Top bar: daily panel opens$' "$work/$1.log" || true; }
mkdir -p "$work/p"
set_pref ShowGarageTip2 1  # the career's banner tip seen

run first 2026-03-10T09:00:00 180
[ "$(opens first)" = "1" ] || fail "the day's first visit did not open the daily panel once"
grep -qx '\[info\] Top bar: daily light on' "$work/first.log" || fail "the daily button was dark on a fresh day"
run second 2026-03-10T18:00:00 180
[ "$(opens second)" = "0" ] || fail "a second visit the same day opened the daily panel"

# Today's advert bonus as the panel stores it: dark; on the next day lit and opened again.
set_pref HasGotADsReward 1
set_pref NowDay 69
run taken 2026-03-10T19:00:00 60
grep -qx '\[info\] Top bar: daily light off' "$work/taken.log" || fail "lit with today's advert bonus taken"
run next 2026-03-11T08:00:00 180
[ "$(opens next)" = "1" ] || fail "the next day's first visit did not open the daily panel"
grep -qx '\[info\] Top bar: daily light on' "$work/next.log" || fail "dark on the day after the advert bonus"

run toggles 2026-03-11T12:00:00 360 topbar-daily-twice.input
want=$'opens\ncloses\nopens'
got="$(grep -o 'Top bar: daily panel [a-z]*$' "$work/toggles.log" | sed 's/.* //')"
[ "$got" = "$want" ] || fail "DAILY presses gave '$got'"
grep -qx '\[info\] Top bar: settings open' "$work/toggles.log" || fail "SETTINGS over the daily panel did not open"
grep -qx '\[info\] Top bar: settings close' "$work/toggles.log" || fail "the second SETTINGS did not close"

set_pref firstEnter 1
run escape 2026-03-11T13:00:00 420 topbar-escape-map.input
grep -q '^\[info\] Level map shown' "$work/escape.log" || fail "the map did not show"
grep -q '^\[info\] Level map hidden' "$work/escape.log" || fail "the back key did not hide the map"
displays="$(sqlite3 "$work/p/prefs.db" "select value from prefs where key like 'exit page display times%'")"
[ "$displays" = "1" ] || fail "the exit dialog opened $displays times, not once at the second back key"
echo "the daily panel opened on each day's first visit only, the light followed the advert bonus, DAILY toggled, SETTINGS opened over it, and the back key closed the map first"
