#!/usr/bin/env bash
# The developer screenshot scene in a window on an X server of its own: the preview of a
# camera-list capture, and the gallery after the screen capture was saved, each drawn into the
# run's last frame. Each picture must be a real drawing (a blank frame compresses to a few
# kilobytes) and the two must differ.
set -euo pipefail
exe="$1"; preview="$2"; gallery="$3"; xvfb_runner="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }
export XDG_PICTURES_DIR="$work/pictures"
folder="$XDG_PICTURES_DIR/Screenshots/Park Rescue"

"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 150 --dev --scene DevScreenshot --profile "$work/p" \
    --input "$preview" --screenshot "$work/preview.png" --log "$work/run.log" 2>/dev/null \
    || fail "the preview run exited with $?"
grep -q "Save Screenshot $folder/" "$work/run.log" || fail "the camera capture was not saved"
[ -f "$work/preview.png" ] || fail "no picture of the preview"

"$xvfb_runner" "$exe" --fixed-dt 0.0166667 --frames 360 --dev --scene DevScreenshot --profile "$work/p" \
    --input "$gallery" --screenshot "$work/gallery.png" --log "$work/run.log" 2>/dev/null \
    || fail "the gallery run exited with $?"
grep -q "EndShowAnimation" "$work/run.log" || fail "the save flight did not end"
[ -f "$work/gallery.png" ] || fail "no picture of the gallery"
value=$(sqlite3 "$work/p/prefs.db" "select value from prefs where key = 'MobileScreenshotBrowerButton_ElementCount'")
[ "$value" = "0" ] || fail "badge count '$value' with the gallery open"

for shot in preview gallery; do
  size=$(stat -c %s "$work/$shot.png")
  [ "$size" -gt 30000 ] || fail "the $shot picture is nearly empty ($size bytes)"
done
cmp -s "$work/preview.png" "$work/gallery.png" && fail "the preview and the gallery look the same"
shot=$(find "$folder" -maxdepth 1 -type f -name '*.jpg' | head -1)
[ "$(stat -c %s "$shot")" -gt 20000 ] || fail "the saved capture is nearly empty"
echo "preview $(stat -c %s "$work/preview.png") bytes, gallery $(stat -c %s "$work/gallery.png") bytes"
