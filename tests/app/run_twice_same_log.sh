#!/usr/bin/env bash
# The program starts headless in the first scene, exits 0, and a --fixed-dt run gives the same
# log twice.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  "$exe" --headless --fixed-dt 0.0166667 --frames 120 --profile "$work/p$run" --log "$work/run$run.log" 2>/dev/null
done
grep -qx '\[info\] Scene activated: Spalsh_ZRV' "$work/run1.log" || { echo "no activation line"; cat "$work/run1.log"; exit 1; }
test -f "$work/p1/prefs.db" || { echo "prefs.db was not created"; exit 1; }
diff -u "$work/run1.log" "$work/run2.log"
# Bad options are refused with a usage text and exit code 2.
set +e
"$exe" --frames nope >/dev/null 2>&1; rc=$?
set -e
test "$rc" -eq 2 || { echo "bad option exited $rc"; exit 1; }
for bad in nope 1.5 -3 99999999999; do
  set +e
  "$exe" --headless --frames 1 --seed "$bad" >/dev/null 2>&1; rc=$?
  set -e
  test "$rc" -eq 2 || { echo "--seed $bad exited $rc"; exit 1; }
done
"$exe" --headless --fixed-dt 0.0166667 --frames 2 --seed 7 --profile "$work/p3" >/dev/null 2>&1
"$exe" --help | grep -q -- '--fixed-dt'
echo "1 passed, 0 failed"
