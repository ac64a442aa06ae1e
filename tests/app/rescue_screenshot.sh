#!/usr/bin/env bash
# The rescue fixtures in a window on an X server of their own, a screenshot in the middle of each
# cut-scene: the ambulance's stretcher scene (the doctor at the stretcher with the patient beside
# the car, under "CameraDanjia") and the helicopter's ladder lift (the doctor and the patient at the
# door, under "CameraCart"). The log must show the cut-scene begun and not yet over; a blank or
# black frame compresses to a few kilobytes, a drawn scene is far larger.
set -euo pipefail
exe="$1"; fixtures="$2"; assets="$3"; xvfb_runner="$4"; ambulance_script="$5"; helicopter_script="$6"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }

shot() {  # name level frames script car shown-line
  local name="$1" level="$2" frames="$3" script="$4" car="$5" shown="$6"
  rm -rf "$work/p"; mkdir -p "$work/p"
  if [ -n "$car" ]; then
    sqlite3 "$work/p/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                                INSERT INTO prefs VALUES('UserData_nowCar', 'string', '$car');"
  fi
  PARKRESCUE_ASSETS="$fixtures:$assets" "$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames "$frames" \
      --scene ingame --level "$level" --profile "$work/p" --input "$script" --screenshot "$work/$name.png" \
      --log "$work/run.log" 2>/dev/null || fail "$name: the run exited with $?"
  grep -q -F "$shown: " "$work/run.log" || fail "$name: the cut-scene had not begun"
  if grep -q -F "$shown over" "$work/run.log"; then fail "$name: the cut-scene was already over"; fi
  [ -f "$work/$name.png" ] || fail "$name: no screenshot"
  local size; size=$(stat -c %s "$work/$name.png")
  [ "$size" -gt 60000 ] || fail "$name: the screenshot is nearly empty ($size bytes)"
  echo "$name screenshot: $size bytes"
  cp "$work/$name.png" "${PR_KEEP_SCREENSHOT:-/dev/null}-$name.png" 2>/dev/null || true
}
# 12.5 s in: 2 s into the stretcher scene. 21 s in: 1.8 s into the ladder lift.
shot stretcher 7 750 "$ambulance_script" car5 "Stretcher scene"
shot ladder 17 1260 "$helicopter_script" "" "Ladder lift"
