#!/usr/bin/env bash
# A damaged prefs.db at start: the game repairs it, keeps the damaged file aside, and tells the
# player on the first screen with a canvas.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -40 "$work/run.log"; exit 1; }
mkdir -p "$work/p"
echo "this is not a database" >"$work/p/prefs.db"
"$exe" --headless --fixed-dt 0.0166667 --frames 240 --profile "$work/p" --log "$work/run.log" 2>/dev/null \
  || fail "the run exited with $?"
grep -q "is corrupt" "$work/run.log" || fail "the damage was not reported"
ls "$work/p" | grep -q "^prefs.db.corrupt-" || fail "the damaged file was not kept aside"
# Told on the first screen (the splash has a canvas), and again on the next ones until OK is pressed.
sed -n '2p' "$work/run.log" | grep -q "Scene activated: Spalsh_ZRV" || fail "not the splash first"
sed -n '3p' "$work/run.log" | grep -q "Save notice shown: Your save file was damaged" || fail "not told on the first screen"
grep -q "Save notice shown: Your progress cannot be saved" "$work/run.log" && fail "a failing save was reported too"
echo "repaired and told"
