# Shared by the program tests that draw one run into a screenshot (source it after
# `set -euo pipefail`; the caller sets `exe`, `script`, `xvfb_runner` and `work`):
#   window_shot NAME MIN_BYTES ARGS...   runs the game with ARGS in a window on an X server of its
#     own, on the input script, with the profile "$work/p" and the log "$work/run.log"; fails
#     unless "$work/NAME.png" was written and is larger than MIN_BYTES (a blank or black frame
#     compresses to a few kilobytes). Sets `size` to the picture's bytes.
window_shot() {
    local name="$1" min="$2"
    shift 2
    "$xvfb_runner" "$exe" --fixed-dt 0.0166667 "$@" --profile "$work/p" \
        --input "$script" --screenshot "$work/$name.png" --log "$work/run.log" 2>/dev/null \
        || { cat "$work/run.log"; echo "FAIL: the run exited with $?"; exit 1; }
    [ -f "$work/$name.png" ] || { cat "$work/run.log"; echo "FAIL: no screenshot"; exit 1; }
    size=$(stat -c %s "$work/$name.png")
    [ "$size" -gt "$min" ] || { echo "FAIL: the screenshot is nearly empty ($size bytes)"; exit 1; }
}
