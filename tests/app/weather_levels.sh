#!/usr/bin/env bash
# The weather through the program, headless: level 11 (its record asks for the rain) is won with
# level 1's keyboard script on the same street in the rain; level 16 runs under its snow with the
# fair weather its record asks for; neither logs an error.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$1.log" 2>/dev/null || true; exit 1; }
no_errors() {
    # The desktop has no location zone: the service hub's start-up says so as an error, by design.
    ! grep "^\[error\]" "$1" | grep -v -q "GetCountryZone. UnSupport platform:(desktop), return empty"
}
"$exe" --headless --fixed-dt 0.0166667 --frames 1800 --scene ingame --level 11 --profile "$work/p11" \
    --input "$script" --log "$work/rain.log" 2>/dev/null || { cat "$work/rain.log"; echo "FAIL: level 11 exited"; exit 1; }
grep -q "Weather preset 2, rain" "$work/rain.log" || { cat "$work/rain.log"; echo "FAIL: no rain on level 11"; exit 1; }
grep -q "ShowWinInfoMenu" "$work/rain.log" || { cat "$work/rain.log"; echo "FAIL: level 11 not won"; exit 1; }
no_errors "$work/rain.log" || { cat "$work/rain.log"; echo "FAIL: errors on level 11"; exit 1; }

"$exe" --headless --fixed-dt 0.0166667 --frames 400 --scene ingame --level 16 --profile "$work/p16" \
    --log "$work/snow.log" 2>/dev/null || { cat "$work/snow.log"; echo "FAIL: level 16 exited"; exit 1; }
grep -q "Level snow type 1" "$work/snow.log" || { cat "$work/snow.log"; echo "FAIL: no snow on level 16"; exit 1; }
grep -q "Weather preset 1$" "$work/snow.log" || { cat "$work/snow.log"; echo "FAIL: level 16's weather"; exit 1; }
grep -q "Level state: running" "$work/snow.log" || { cat "$work/snow.log"; echo "FAIL: level 16 not running"; exit 1; }
no_errors "$work/snow.log" || { cat "$work/snow.log"; echo "FAIL: errors on level 16"; exit 1; }
echo "level 11 won in the rain; level 16 runs under fluffy snow"
