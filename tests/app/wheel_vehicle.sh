#!/usr/bin/env bash
# The developer scene of the prototype wheel vehicle, headless from a keyboard script: the scene
# loads with --dev, V rides the vehicle (the ride is posted on the bus), C leaves it, and nothing
# logs an error.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }

"$exe" --headless --dev --fixed-dt 0.0166667 --frames 480 --scene DevWheelVehicle --profile "$work/p" \
    --input "$script" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
grep -q "Scene activated: DevWheelVehicle" "$work/run.log" || fail "the scene did not load"
grep -q "PostNotification: RideCar" "$work/run.log" || fail "V did not ride the vehicle"
grep -q "PostNotification: UnRideCar" "$work/run.log" || fail "C did not leave the vehicle"
errors=$(grep -F "[error]" "$work/run.log" | grep -vF "GetCountryZone. UnSupport platform:(desktop), return empty" || true)
[ -z "$errors" ] || fail "errors: $errors"
echo "wheel vehicle ridden and left"
