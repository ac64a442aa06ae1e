#!/usr/bin/env bash
# A rainy and a snowy level in a window on an X server of its own: level 11 driven down its street
# in the rain, level 16 standing in its snow. A blank or black frame compresses to a few
# kilobytes; a drawn level is far larger. PR_KEEP_SCREENSHOT=DIR keeps both pictures there.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shot() {
    local name="$1"; shift
    "$xvfb_runner" "$exe" --fixed-dt 0.0166667 --scene ingame --profile "$work/p-$name" \
        --screenshot "$work/$name.png" --log "$work/$name.log" "$@" 2>/dev/null \
        || { cat "$work/$name.log"; echo "FAIL: the $name run exited with $?"; exit 1; }
    [ -f "$work/$name.png" ] || { cat "$work/$name.log"; echo "FAIL: no $name screenshot"; exit 1; }
    local size
    size=$(stat -c %s "$work/$name.png")
    [ "$size" -gt 60000 ] || { echo "FAIL: the $name screenshot is nearly empty ($size bytes)"; exit 1; }
    if [ -n "${PR_KEEP_SCREENSHOT:-}" ]; then mkdir -p "$PR_KEEP_SCREENSHOT"; cp "$work/$name.png" "$PR_KEEP_SCREENSHOT/"; fi
    echo "$name screenshot: $size bytes"
}
shot rain --frames 400 --level 11 --input "$script"
grep -q "Weather preset 2, rain" "$work/rain.log" || { echo "FAIL: no rain"; exit 1; }
shot snow --frames 300 --level 16
grep -q "Level snow type 1" "$work/snow.log" || { echo "FAIL: no snow"; exit 1; }
