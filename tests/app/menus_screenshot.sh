#!/usr/bin/env bash
# The title screen and the level map in a window on an X server of its own: the title from the
# splash on a fresh profile (before its PLAY is tapped), and the map of a player on level 3 once
# its scroll has ended (before a level is tapped).
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; inputs="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shot() {  # name frames input [options]
    local name="$1" frames="$2" input="$3"; shift 3
    "$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames "$frames" --profile "$work/$name" --input "$inputs/$input" \
        --screenshot "$work/$name.png" --log "$work/$name.log" "$@" 2>/dev/null \
        || { cat "$work/$name.log"; echo "FAIL: the $name run exited with $?"; exit 1; }
    [ -f "$work/$name.png" ] || { cat "$work/$name.log"; echo "FAIL: no $name screenshot"; exit 1; }
    local size; size=$(stat -c %s "$work/$name.png")
    [ "$size" -gt 40000 ] || { echo "FAIL: the $name screenshot is nearly empty ($size bytes)"; exit 1; }
    echo "$name screenshot: $size bytes"
}
shot title 200 menu-title.input
grep -q '^\[info\] Scene activated: Cover' "$work/title.log" || { echo "FAIL: no title screen"; exit 1; }
mkdir -p "$work/map"
sqlite3 "$work/map/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                              INSERT INTO prefs VALUES('firstEnter', 'int', 1);
                              INSERT INTO prefs VALUES('UserData_nowlevel', 'int', 3);
                              INSERT INTO prefs VALUES('level2_isunlcok', 'int', 1);
                              INSERT INTO prefs VALUES('level3_isunlcok', 'int', 1);"
daily_seen "$work/map"
shot map 280 menu-map.input --scene Garage
grep -q '^\[info\] Level map shown' "$work/map.log" || { echo "FAIL: the map did not show"; exit 1; }
