#!/usr/bin/env bash
# Level 1 in a window on an X server of its own, seen from the driver's seat ("CameraCar3") at
# speed: the cabin's needles, the blinking tell-tales, the swinging wipers and the driver's hands
# on the wheel, in two screenshots half a second apart. The log must show the switch to the
# driver's view and no error; a blank or black frame compresses to a few kilobytes, a drawn
# cabin over the street is far larger.
set -euo pipefail
exe="$1"; script="$2"; xvfb_runner="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }

shot() {  # name frames
  local name="$1" frames="$2"
  "$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames "$frames" --scene ingame --level 1 --profile "$work/p-$name" \
      --input "$script" --screenshot "$work/$name.png" --log "$work/run.log" 2>/dev/null \
      || fail "$name: the run exited with $?"
  grep -q -F "Change first!!!" "$work/run.log" || fail "$name: the driver's view was never chosen"
  if grep -F "[error]" "$work/run.log" | grep -v -F -e "GetCountryZone. UnSupport platform" -e "Gas:Vertical relsease from" | grep -q .; then
    fail "$name: error lines in the log"
  fi
  [ -f "$work/$name.png" ] || fail "$name: no screenshot"
  local size; size=$(stat -c %s "$work/$name.png")
  [ "$size" -gt 60000 ] || fail "$name: the screenshot is nearly empty ($size bytes)"
  echo "$name screenshot: $size bytes"
  cp "$work/$name.png" "${PR_KEEP_SCREENSHOT:-/dev/null}-$name.png" 2>/dev/null || true
}
# 5 s in (3 s of throttle) and half a second later: the hazard lights in the other phase.
shot cockpit 300
shot cockpit-later 330
