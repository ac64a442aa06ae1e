#!/usr/bin/env bash
# Analytics through the service's holder in the real program, headless on the virtual clock:
# the holder configures the service, and the splash's counted display event, held back through
# the first 10 s, reaches `analytics.jsonl` in the profile at about 11 s with the user id the
# service was given. A second start on the same profile sends the next count.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; for f in "$work"/*.log "$work"/p/analytics.jsonl; do [ -f "$f" ] && { echo "== $f"; cat "$f"; }; done; exit 1; }

run() {  # name
    "$exe" --headless --fixed-dt 0.0166667 --frames 800 --profile "$work/p" --log "$work/$1.log" 2>/dev/null \
        || fail "$1 exited with $?"
}

# The line of analytics.jsonl for event $1 (empty when missing).
event_line() { grep -F "\"event\":\"$1\"" "$work/p/analytics.jsonl" || true; }

run first
grep -qx '\[info\] Enabling data collection\.' "$work/first.log" || fail "no 'Enabling data collection.'"
grep -qx '\[info\] Set user properties\.' "$work/first.log" || fail "no 'Set user properties.'"
! grep -q 'LogToFirebase Exception' "$work/first.log" || fail "a send failed"
line="$(event_line splashscreen_display_times_1)"
[ -n "$line" ] || fail "splashscreen_display_times_1 was not sent"
time="$(sed -E 's/.*"time":([0-9.]+).*/\1/' <<<"$line")"
awk -v t="$time" 'BEGIN { exit !(t >= 10.9 && t <= 11.3) }' || fail "sent at $time s, not at about 11 s"
grep -qF '"user":"sample-user-id"' <<<"$line" || fail "the event did not go through the configured service: $line"

run second
[ -n "$(event_line splashscreen_display_times_2)" ] || fail "the second start did not send splashscreen_display_times_2"
[ "$(grep -c 'splashscreen_display_times_1' "$work/p/analytics.jsonl")" -eq 1 ] || fail "the first count was sent again"
echo "2 passed, 0 failed"
