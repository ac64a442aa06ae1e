#!/usr/bin/env bash
# The developer screenshot scene headless: a capture writes one JPEG named by 14 digits into the
# screenshot folder under the pictures folder; saving it counts one new picture on the badge in
# prefs.db, and opening the gallery clears the count.
set -euo pipefail
exe="$1"; save="$2"; gallery="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }
export XDG_PICTURES_DIR="$work/pictures"
folder="$XDG_PICTURES_DIR/Screenshots/Park Rescue"
value() { sqlite3 "$work/p/prefs.db" "select value from prefs where key = 'MobileScreenshotBrowerButton_ElementCount'"; }

"$exe" --headless --dev --scene DevScreenshot --fixed-dt 0.0166667 --frames 300 --profile "$work/p" \
    --input "$save" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
grep -qF "ScreenShot Folder: $folder/" "$work/run.log" || fail "no folder line"
shots=$(find "$folder" -maxdepth 1 -type f | grep -cE '/[0-9]{14}\.jpg$' || true)
[ "$shots" = "1" ] || fail "expected one screenshot, found $shots"
file=$(find "$folder" -maxdepth 1 -type f -name '*.jpg')
grep -qF "Save Screenshot $file" "$work/run.log" || fail "no save line"
[ "$(head -c 2 "$file" | od -An -tx1 | tr -d ' ')" = "ffd8" ] || fail "not a JPEG"
grep -q "EndShowAnimation" "$work/run.log" || fail "the save flight did not end"
[ "$(value)" = "1" ] || fail "badge count '$(value)' after saving"

"$exe" --headless --dev --scene DevScreenshot --fixed-dt 0.0166667 --frames 360 --profile "$work/p" \
    --input "$gallery" --log "$work/run.log" 2>/dev/null || fail "the second run exited with $?"
[ "$(value)" = "0" ] || fail "badge count '$(value)' after opening the gallery"
echo "screenshot $file saved, counted and seen in the gallery"
