#!/usr/bin/env bash
# A tank left at about 40 units in one run reads the same in a later run on that profile, plus
# one unit per 18 s between the stored deadline and the later run's start: on the same day, and
# across New Year (31 December to 1 January).
set -euo pipefail
exe="$1"; drain="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -n 30 "$work"/*.log; exit 1; }
value() { sqlite3 "$work/$1/prefs.db" "select value from prefs where key = '$2'"; }
# Clock time of a UTC moment: day of the year × 86400 + seconds of the day.
clock_time() {
  local day secs
  day=$(date -u -d "$1" +%j); secs=$(date -u -d "$1" +%s)
  echo $(( 10#$day * 86400 + secs % 86400 ))
}

check_pair() {  # name, first run's date, second run's date, length of the first run's year in days
  local name="$1" first="$2" second="$3" yearDays="$4"
  mkdir -p "$work/$name"
  sqlite3 "$work/$name/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                                  INSERT INTO prefs VALUES('ModeTypes', 'int', 1);
                                  INSERT INTO prefs VALUES('firstEnterFreemode', 'int', 1);"  # its first-entry tip seen
  "$exe" --headless --fixed-dt 0.0166667 --date "$first" --frames 11000 --scene ingame --profile "$work/$name" \
      --input "$drain" --log "$work/$name-1.log" 2>/dev/null || fail "$name: the first run exited with $?"
  local oil deadline
  oil=$(value "$name" ModeData_FreeMode1_nowOil)
  deadline=$(value "$name" lastRemainTime_Oil)
  awk -v v="$oil" 'BEGIN { exit !(v > 39 && v < 41) }' || fail "$name: the first run left '$oil' units, not about 40"
  [ "$(value "$name" fristStart_Oil)" = "1" ] || fail "$name: fristStart_Oil was not written"

  "$exe" --headless --fixed-dt 0.0166667 --date "$second" --frames 30 --scene Garage --profile "$work/$name" \
      --log "$work/$name-2.log" 2>/dev/null || fail "$name: the second run exited with $?"
  local now expected got
  now=$(clock_time "$second")
  expected=$(awk -v o="$oil" -v d="$deadline" -v n="$now" -v y="$yearDays" 'BEGIN {
      c = d - n; if (c > 28) c -= y * 86400;
      u = (c < -18) ? int(-c / 18) : (c <= 0 ? 1 : 0);
      v = o + u; if (v > 100) v = 100; printf "%.3f", v }')
  got=$(value "$name" ModeData_FreeMode1_nowOil)
  awk -v g="$got" -v e="$expected" 'BEGIN { exit !(g - e < 0.01 && e - g < 0.01) }' ||
      fail "$name: the second run reads '$got' units, expected $expected ($oil + the gap's units)"
  awk -v g="$got" -v o="$oil" 'BEGIN { exit !(g > o + 10 && g < 100) }' ||
      fail "$name: '$got' units is not the first run's $oil plus some minutes' worth"
  echo "$name: $oil units, $got after the gap"
}

# The two pairs use profiles of their own, so they run side by side.
check_pair same-day 2026-03-01T10:00:00 2026-03-01T10:10:00 365 & same_day=$!
check_pair new-year 2026-12-31T23:55:00 2027-01-01T00:05:00 365 & new_year=$!
wait "$same_day"
wait "$new_year"
