#!/usr/bin/env bash
# Another program holds prefs.db locked for the first seconds of a run that wins level 1 (a
# rollback-journal file under BEGIN EXCLUSIVE, then a WAL file under locking_mode=EXCLUSIVE): the
# store opens once the lock goes, so the win's coins end up in the file and nothing saved before
# is lost.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log" 2>/dev/null | tail -40; exit 1; }
rows() { sqlite3 "$1" "select key || '=' || type || '=' || quote(value) from prefs order by key"; }

for lock in rollback wal; do
  p="$work/p-$lock"
  # Saved progress from an earlier short run, plus a value only the file knows.
  "$exe" --headless --fixed-dt 0.0166667 --frames 30 --profile "$p" --log "$work/first.log" 2>/dev/null \
    || fail "the first run exited with $?"
  sqlite3 "$p/prefs.db" "insert into prefs values('earlier_progress', 'int', 42)"
  before="$(rows "$p/prefs.db")"

  if [ "$lock" = rollback ]; then
    take="PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;"; give="COMMIT;"
  else
    take="PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"; give=""
  fi
  rm -f "$work/locked"
  { echo "$take"; echo "SELECT 'locked';"; sleep 4; echo "$give"; echo ".quit"; } \
    | sqlite3 "$p/prefs.db" >"$work/locked" 2>&1 &
  locker=$!
  for _ in $(seq 100); do grep -q locked "$work/locked" 2>/dev/null && break; sleep 0.05; done
  grep -q locked "$work/locked" || fail "$lock: the lock was not taken: $(cat "$work/locked")"

  # The win comes within the first second; the run then idles on the win panel for a few seconds
  # more, so that it outlasts the lock.
  "$exe" --headless --fixed-dt 0.0166667 --frames 24000 --scene ingame --level 1 --profile "$p" \
      --input "$script" --log "$work/run.log" 2>/dev/null || fail "$lock: the run exited with $?"
  wait "$locker" || true
  grep -q "PlayerPrefs: could not open" "$work/run.log" || fail "$lock: the lock did not block the open"
  grep -q "ShowWinInfoMenu" "$work/run.log" || fail "$lock: no win"
  grep -q "PlayerPrefs: opened .* after all" "$work/run.log" || fail "$lock: the store never opened the file"

  value() { sqlite3 "$p/prefs.db" "select value from prefs where key = '$1'"; }
  money=$(value UserData_money)
  [ "$money" -gt 2000 ] || fail "$lock: the win's coins are not in prefs.db (UserData_money = '$money')"
  [ "$(value level2_isunlcok)" = "1" ] || fail "$lock: level 2 not unlocked in prefs.db"
  [ "$(value earlier_progress)" = "42" ] || fail "$lock: a value saved before the run was lost"
  after="$(rows "$p/prefs.db")"
  while IFS= read -r row; do
    key="${row%%=*}"
    grep -q "^$key=" <<<"$after" || fail "$lock: $key was saved before and is gone"
  done <<<"$before"
  echo "$lock lock: UserData_money = $money, $(wc -l <<<"$after") keys"
done
