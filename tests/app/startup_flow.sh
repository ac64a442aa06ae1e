#!/usr/bin/env bash
# The start-up flow headless on the virtual clock:
#  1. a first start logs its steps in order and enters "Cover" once the logos end, never through
#     "Loading", with "hasStartUpBefore" written after the background load began;
#  2. a later start (same profile) enters "Cover" only after the more-games window has closed;
#  3. a scripted tap on the "Cover" button goes to "Garage" through "Loading";
#  4. Escape on "Cover" opens the exit dialog, and its "yes" ends the run early, exit code 0.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; cat "$f"; done; exit 1; }

# Line number of the first line of $1 equal to $2 (0 when missing).
line_of() { awk -v want="$2" '$0 == want { print NR; found = 1; exit } END { if (!found) print 0 }' "$1"; }
# Line number of the first line of $1 starting with $2 (0 when missing).
line_starting() { awk -v want="$2" 'index($0, want) == 1 { print NR; found = 1; exit } END { if (!found) print 0 }' "$1"; }
# The lines, given as arguments after the file, appear in this order.
in_order() {
    local file="$1"; shift
    local previous=0 n
    for want in "$@"; do
        n=$(line_starting "$file" "$want")
        [ "$n" -gt "$previous" ] || fail "'$want' missing or out of order in $(basename "$file")"
        previous=$n
    done
}

run() {  # name profile frames [extra options]
    local name="$1" profile="$2" frames="$3"; shift 3
    "$exe" --headless --fixed-dt 0.02 --frames "$frames" --profile "$work/$profile" --log "$work/$name.log" "$@" \
        2>/dev/null || fail "$name exited with $?"
}

# 1. First start.
run first p 250
in_order "$work/first.log" \
    "[info] Scene activated: Spalsh_ZRV" \
    "[info] SDKManager.Instance: service hub created" \
    "[info] InitWithCheckTimeout,  maxTimeoutDuratio 10" \
    "[info] SplashScreen: time scale 1" \
    "[info] SplashScreen: playing 2 logos" \
    "[info] SplashScreen: loading \"Cover\" in the background" \
    "[info] SplashScreen: hasStartUpBefore = 1" \
    "[info] SplashScreen: activation of \"Cover\" held" \
    "[info] SplashScreen: logos finished" \
    "[info] SplashScreen.CheckShowAd, showSplashLoadingAd:(False), ignoreMoreGameList:(False),  -> Time:(2.5" \
    "[info] Scene activated: Cover"
[ "$(line_of "$work/first.log" "[info] Scene activated: Loading")" -eq 0 ] || fail "the first start went through Loading"
! grep -q "CloseGameList" "$work/first.log" || fail "the more-games list was asked for on the first start"

# 2. A later start: the list waits out its 10 s window, then closes through its fail callback.
run later p 700
in_order "$work/later.log" \
    "[info] SplashScreen: activation of \"Cover\" held" \
    "[info] SplashScreen: logos finished" \
    "[info] CloseGameList, successFlag (False), closeCallback Action:(Action)" \
    "[info] SplashScreen.CheckShowAd, showSplashLoadingAd:(False), ignoreMoreGameList:(True),  -> Time:(10.0" \
    "[info] Scene activated: Cover"

# 3. A tap on the title's PLAY once the title scene is up, on a profile that played its first
# career level already (the very first PLAY goes straight into play).
mkdir -p "$work/p-tap"
sqlite3 "$work/p-tap/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                                INSERT INTO prefs VALUES('firstEnter', 'int', 1);"
printf '3.5 tap 640 190\n' > "$work/tap.txt"
run tap p-tap 350 --input "$work/tap.txt"
in_order "$work/tap.log" \
    "[info] Scene activated: Cover" \
    "[info] Scene activated: Loading" \
    "[info] Scene activated: Garage"
# The desktop has no location zone: that one error line belongs to every start.
! grep '^\[error\]' "$work/tap.log" | grep -qv '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
    || fail "errors during the tap run"

# 4. The back key, then "yes" (the dialog's left button): the loop ends long before its 600 frames.
printf '3.5 key down Escape\n3.6 key up Escape\n4.0 tap 510 320\n' > "$work/quit.txt"
run quit p-quit 600 --input "$work/quit.txt"
in_order "$work/quit.log" "[info] Scene activated: Cover" "[info] Application.Quit ();"
# Only the quit callbacks (the screen's sleep time-out handed back, the ad wrapper's line) may
# follow the quit.
quit_at=$(line_of "$work/quit.log" "[info] Application.Quit ();")
after="$(tail -n +$((quit_at + 1)) "$work/quit.log" | grep -v '^\[info\] OnApplicationQuit :  Sleep Time Out ' \
    | grep -v '^\[info\] AdManager\.OnApplicationQuit --> Time:' || true)"
[ -z "$after" ] || fail "the run went on after the quit: $after"
grep -qx '\[info\] OnApplicationQuit :  Sleep Time Out -2' "$work/quit.log" || fail "the quit did not reach the components"
echo "4 passed, 0 failed"
