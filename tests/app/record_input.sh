#!/usr/bin/env bash
# --record-input: level 1 played in a window (on an X server of its own, driven by its script) is
# recorded; the recording, replayed headless at the same fixed step, wins the level the same way.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for l in "$work"/*.log; do echo "== $l"; tail -40 "$l"; done; exit 1; }
run() {  # name, then the run's own options
    local name="$1"; shift
    "$@" --fixed-dt 0.0166667 --frames 1800 --scene ingame --level 1 --profile "$work/$name" \
        --log "$work/$name.log" 2>/dev/null || fail "the $name run exited with $?"
    grep -q "ShowWinInfoMenu" "$work/$name.log" || fail "the $name run was not won"
}
run window "$xvfb_runner" "$exe" --input "$script" --record-input "$work/recorded.input"
[ -s "$work/recorded.input" ] || fail "nothing recorded"
events=$(grep -Evc '^(#|$)' "$work/recorded.input" || true)
[ "$events" = "$(grep -Evc '^(#|$)' "$script")" ] || fail "recorded $events events: $(cat "$work/recorded.input")"
run replay "$exe" --headless --input "$work/recorded.input"
value() { sqlite3 "$work/$1/prefs.db" "select value from prefs where key = '$2'"; }
for key in level2_isunlcok UserData_money level1_nowStars; do
    [ "$(value window $key)" = "$(value replay $key)" ] || fail "$key: window '$(value window $key)', replay '$(value replay $key)'"
done
echo "recorded $events events; both runs won: UserData_money = $(value replay UserData_money), stars = $(value replay level1_nowStars)"
