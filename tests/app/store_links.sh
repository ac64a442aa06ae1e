#!/usr/bin/env bash
# The exit dialog's "more games" button on the title, headless, on both platform branches: the
# publisher's page opens in the platform's store form (the web page on the desktop, the store's
# own scheme with --platform android), through the link opener that records it in tests.
set -euo pipefail
exe="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {  # platform message
    echo "FAIL: $1: $2"
    cat "$work/$1.log" 2>/dev/null || true
    exit 1
}

run() {  # platform expected-link
    "$exe" --headless --fixed-dt 0.0166667 --frames 400 --scene Cover --platform "$1" --profile "$work/$1" \
        --input "$script" --log "$work/$1.log" 2>/dev/null || fail "$1" "the run exited with $?"
    grep -qF "Publisher Page:" "$work/$1.log" || fail "$1" "the more-games button did not ask for the publisher's page"
    opened=$(grep -o 'UrlOpener: not starting the system opener in this run: .*' "$work/$1.log" | sed 's/.*in this run: //')
    [ "$opened" = "$2" ] || fail "$1" "opened '$opened', not '$2'"
    if grep '^\[error\]' "$work/$1.log" | grep -vqF "GetCountryZone. UnSupport platform:(desktop), return empty"; then
        fail "$1" "error lines in the log"
    fi
}
run desktop "https://play.google.com/store/apps/developer?id=ParkRescue%20Studio"
run android "market://search?q=pub:ParkRescue%20Studio"
echo "the publisher's page opened in both stores' forms"
