#!/usr/bin/env bash
# --date takes a real calendar moment and only with --fixed-dt; anything else is refused with
# exit code 2 before the game starts.
set -uo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for bad in "2026-13-01T00:00:00" "2026-02-29T12:00:00" "2026-01-01 00:00:00" "2026-01-01T24:00:00" \
           "2026-1-01T00:00:00" "tomorrow" "2026-01-01T00:00:00Z" ""; do
  "$exe" --headless --fixed-dt 0.0166667 --date "$bad" --frames 1 --profile "$work/p" >/dev/null 2>&1
  rc=$?
  [ $rc -eq 2 ] || fail "--date '$bad' gave exit code $rc, not 2"
done
"$exe" --headless --date 2026-06-01T12:00:00 --frames 1 --profile "$work/p" >/dev/null 2>&1
rc=$?
[ $rc -eq 2 ] || fail "--date without --fixed-dt gave exit code $rc, not 2"
"$exe" --headless --fixed-dt 0.0166667 --date 2024-02-29T23:59:59 --frames 2 --profile "$work/p" >/dev/null 2>&1 ||
    fail "a leap day was refused"
echo "--date refuses bad moments and a real clock with exit code 2"
