#!/usr/bin/env bash
# The service hub's start-up chain in the real program, headless on the virtual clock:
#  1. a first start logs the chain in order (the ad network starting, the first load, the
#     network initialised, the permission flow finishing, the promotion client's Init with an
#     empty zone and the locale's language name), and no key or unit id reaches the log;
#  2. in a developer run F7 and F8 show the test adverts (headless they close in the next
#     frame), and the rewarded one pays.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; cat "$f"; done; exit 1; }

# Line number of the first line of $1 containing $2 (0 when missing).
line_with() { awk -v want="$2" 'index($0, want) > 0 { print NR; found = 1; exit } END { if (!found) print 0 }' "$1"; }
in_order() {
    local file="$1"; shift
    local previous=0 n
    for want in "$@"; do
        n=$(line_with "$file" "$want")
        [ "$n" -gt "$previous" ] || fail "'$want' missing or out of order in $(basename "$file")"
        previous=$n
    done
}

LC_ALL=de_DE.UTF-8 "$exe" --headless --fixed-dt 0.0166667 --frames 300 --profile "$work/p" --log "$work/first.log" \
    2>/dev/null || fail "first start exited with $?"
in_order "$work/first.log" \
    "[info] SDKManager.CheckInitAdSDK, time:(" \
    "[info] AdManager.InitAdSDK. finishCallback:(InitAdFinish) --> Time:" \
    "[info] AdManager.AdManager InitAdSDK --> Time:" \
    "[info] AdManager.LoadInterstitial. adUnitId:(" \
    "[info] SDKManager.InitAdFinish, time:(" \
    "[info] PermissionManager.FinishCheckPermission. finishCallback:(CheckPermissionFinish)" \
    "[info] PromotSystemManagers.Init. zone:(), language:(German)"
[ "$(grep -c 'InitAdSDK. finishCallback' "$work/first.log")" -eq 1 ] || fail "the chain started twice"
! grep -q 'placeholder-' "$work/first.log" || fail "a key or unit id reached the log"

printf '3.0 key down F7\n3.1 key up F7\n4.0 key down F8\n4.1 key up F8\n' > "$work/keys.input"
"$exe" --headless --dev --fixed-dt 0.0166667 --frames 360 --profile "$work/p" --input "$work/keys.input" \
    --log "$work/dev.log" 2>/dev/null || fail "developer run exited with $?"
in_order "$work/dev.log" \
    "ShowInterstitialAds, readyFlag:(True)" \
    "Interstitial adUnitId:(interstitial unit) dismissed." \
    "ShowRewardVideo. rewardAd:(True)" \
    "RewardedVideoAdRewardedEvent, adUnitId:(rewarded unit)" \
    "[info] AdDeveloperKeys: test reward paid"
[ "$(grep -c 'AdDeveloperKeys: test reward paid' "$work/dev.log")" -eq 1 ] || fail "the reward was paid more than once"
echo "2 passed, 0 failed"
