#!/usr/bin/env bash
# Level 7's script waits at the checkpoint for the town traffic: the reverse wins whatever frame it
# starts in (moved a few frames either way, and with the whole run one frame later), so the wait
# does not depend on the physics step's phase against the frames.
#   level7_wait.sh <parkrescue> <script>
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Moves every event at or after <from> seconds by <frames> frames of 1/60 s.
shifted() {
    awk -v from="$1" -v d="$(awk -v f="$2" 'BEGIN { print f / 60 }')" \
        '/^#/ || NF == 0 { next } { t = $1 + 0; if (t >= from) t += d; $1 = sprintf("%.6f", t); print }' "$script"
}
for case in "20 -5" "20 -1" "20 1" "20 2" "20 3" "20 4" "0 1"; do
    set -- $case
    shifted "$1" "$2" > "$work/s.input"
    "$exe" --headless --fixed-dt 0.0166667 --frames 4800 --scene ingame --level 7 --profile "$work/p$1_$2" \
        --input "$work/s.input" --log "$work/run.log" 2>/dev/null || { echo "FAIL: run exited with $?"; exit 1; }
    grep -q "ShowWinInfoMenu" "$work/run.log" || { echo "FAIL: not won with the events from $1 s moved $2 frames"; tail -20 "$work/run.log"; exit 1; }
done
echo "level 7 won with the reverse moved -5 to 4 frames and with the run a frame later"
