#!/usr/bin/env bash
# prefs.db is deleted while a run that wins level 1 goes on: the store notices, writes every key
# from memory to a fresh file, and after the run the file holds what a run left undisturbed holds.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -40 "$work/run.log" 2>/dev/null; exit 1; }
run() {
  "$exe" --headless --fixed-dt 0.0166667 --frames 1800 --scene ingame --level 1 --profile "$1" \
      --input "$script" --log "$2" 2>/dev/null
}
keys() { sqlite3 "$1" "select key || '=' || quote(value) from prefs order by key"; }

run "$work/ref" "$work/ref.log" || fail "the undisturbed run exited with $?"

: >"$work/run.log"
run "$work/p" "$work/run.log" &
game=$!
# Remove it once the level plays (the file exists and has been written by then).
for _ in $(seq 600); do grep -q "Scene activated: ingame" "$work/run.log" 2>/dev/null && break; sleep 0.02; done
rm -f "$work/p/prefs.db"
wait "$game" || fail "the run exited with $?"

[ -f "$work/p/prefs.db" ] || fail "no prefs.db after the run"
grep -q "was deleted while the game ran" "$work/run.log" || fail "the deletion went unnoticed"
[ "$(grep -c "was deleted while the game ran" "$work/run.log")" = 1 ] || fail "more than one warning"
diff <(keys "$work/ref/prefs.db") <(keys "$work/p/prefs.db") || fail "the fresh file differs from an undisturbed run's"
echo "prefs.db rewritten from memory: $(keys "$work/p/prefs.db" | wc -l) keys"
