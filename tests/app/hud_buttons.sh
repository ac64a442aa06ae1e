#!/usr/bin/env bash
# Level 1 headless with touches on the HUD while driving: the pause, camera and recover buttons
# answer (nothing full-screen lies over them), and the pause holds the level still.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }

"$exe" --headless --fixed-dt 0.0166667 --frames 540 --scene ingame --level 1 --profile "$work/p" \
    --input "$script" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
states=$(grep -o 'Level state: [a-z]*' "$work/run.log" | sed 's/Level state: //' | tr '\n' ' ')
[ "$states" = "running pause running " ] || fail "level states were '$states', not 'running pause running'"
camera=$(sqlite3 "$work/p/prefs.db" "select value from prefs where key = 'NowCamera'")
[ "$camera" = "1" ] || fail "the camera button did not switch the view (NowCamera = '$camera')"
echo "pause, resume and camera answered: states $states, NowCamera $camera"
