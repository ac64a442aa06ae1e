#!/usr/bin/env bash
# The test adverts in a window on an X server of its own, from the developer keys: a rewarded
# advert closed before its countdown pays nothing, one closed after it pays once; a test
# interstitial waits for the player's close. The close button sits at the bottom centre.
set -euo pipefail
exe="$1"; xvfb_runner="$2"
work="$(mktemp -d)"
trap '[ -n "${KEEP_SHOT:-}" ] && cp "$work/advert.png" "$KEEP_SHOT"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }
cat > "$work/keys.input" <<'INPUT'
3.0 key down F8
3.1 key up F8
4.0 tap 640 108
6.0 key down F8
6.1 key up F8
12.0 tap 640 108
14.0 key down F7
14.1 key up F7
INPUT
"$xvfb_runner" "$exe" --dev --fixed-dt 0.0166667 --frames 1000 --profile "$work/p" --input "$work/keys.input" \
    --screenshot "$work/advert.png" --log "$work/run.log" 2>/dev/null || fail "the run exited with $?"
grep -q 'ShowRewardVideo. rewardAd:(True)' "$work/run.log" || fail "no rewarded advert was shown"
[ "$(grep -c 'Rewarded ad:(rewarded unit) dismissed' "$work/run.log")" -eq 2 ] || fail "the two rewarded adverts were not both closed"
[ "$(grep -c 'AdDeveloperKeys: test reward paid' "$work/run.log")" -eq 1 ] || fail "not exactly one reward was paid"
first_close=$(grep -n 'Rewarded ad:(rewarded unit) dismissed' "$work/run.log" | head -1 | cut -d: -f1)
paid=$(grep -n 'AdDeveloperKeys: test reward paid' "$work/run.log" | cut -d: -f1)
[ "$paid" -gt "$first_close" ] || fail "the advert closed before its countdown paid"
grep -q 'ShowInterstitialAds, readyFlag:(True)' "$work/run.log" || fail "no interstitial was shown"
! grep -q 'Interstitial adUnitId:(interstitial unit) dismissed' "$work/run.log" || fail "the interstitial closed by itself"
[ -f "$work/advert.png" ] || fail "no screenshot"
echo "1 passed, 0 failed"
