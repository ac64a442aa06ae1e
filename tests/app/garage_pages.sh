#!/usr/bin/env bash
# The garage through the real scene, headless on the virtual clock with taps (virtual screen
# 1280x720, origin bottom left), each case in a fresh profile:
#  pages:    car3 and plane2 chosen: the switch shows plane2 (not the aircraft at the car's index)
#            and switching back shows car3 again;
#  locked:   the locked car2 browsed to, then the page switched twice: car1 again, nowCar unchanged;
#  upgrade:  car1 at level 4 with two prices in coins: one upgrade to 5, then the hidden control
#            takes no second payment;
#  paint:    a locked paint tried on, then the garage entered again: the preview is dropped;
#  wheel:    an owned wheel commits at once, then a locked one is only tried on;
#  freeride: the free car ride unlocked and played: nowlevel 1 and the play scene.
set -euo pipefail
. "$(dirname "$0")/daily_seen.sh"
exe="$1"; inputs="$2"; records="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; tail -n 40 "$f"; done; exit 1; }
# A record's default from the generated records, so prices are never copied into this script.
record() {
    sqlite3 :memory: "select json_extract(value, '\$.fields.$2') from json_each(json_extract(readfile('$records'), '\$.records'))
                      where json_extract(value, '\$.key') = '$1'"
}
seed() {  # case, then "key type value" triples
    local p="$work/$1"; shift
    mkdir -p "$p"
    sqlite3 "$p/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)"
    daily_seen "$p"
    while [ $# -gt 0 ]; do
        local v="'$3'"
        [ "$2" = int ] && v="$3"
        sqlite3 "$p/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('$1', '$2', $v)"
        shift 3
    done
}
run() {  # case, log name, frames, input script (or "none")
    local args=(--headless --fixed-dt 0.0166667 --frames "$3" --scene Garage --profile "$work/$1" --log "$work/$2.log")
    [ "$4" = none ] || args+=(--input "$inputs/$4")
    "$exe" "${args[@]}" 2>/dev/null || fail "$2 exited with $?"
    grep -q "Scene activated: Garage" "$work/$2.log" || fail "$2: the garage did not open"
    # The device layer reports once that a desktop has no country zone; nothing else may fail.
    ! grep '^\[error\]' "$work/$2.log" | grep -qv '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
        || fail "$2: errors in the run"
}
value() { sqlite3 "$work/$1/prefs.db" "select value from prefs where key = '$2'"; }
# The vehicles the garage showed, in order.
shown() { grep -o 'Garage shows .*' "$work/$1.log" | sed 's/^Garage shows //' | tr '\n' ',' | sed 's/,$//'; }

seed pages car3_isunlcok int 1 plane2_isunlcok int 1 UserData_nowCar string car3 UserData_nowPlane string plane2
run pages pages 200 garage-pages.input
[ "$(shown pages)" = "car3,plane2,car3" ] || fail "pages: the garage showed $(shown pages)"

seed locked
run locked locked 260 garage-locked.input
[ "$(shown locked)" = "car1,car2 (locked),plane1,car1" ] || fail "locked: the garage showed $(shown locked)"
now=$(value locked UserData_nowCar)
[ -z "$now" ] || [ "$now" = "car1" ] || fail "locked: browsing wrote the locked car as the choice ($now)"

price=$(record car1 upDateMoney)
[ -n "$price" ] || fail "no upgrade price for car1 in $records"
seed upgrade car1_nowLevel int 4 UserData_money int $((2 * price))
run upgrade upgrade 200 garage-upgrade.input
[ "$(value upgrade car1_nowLevel)" = "5" ] || fail "upgrade: level $(value upgrade car1_nowLevel), not 5"
[ "$(value upgrade UserData_money)" = "$price" ] || fail "upgrade: coins $(value upgrade UserData_money) (one price of $price paid?)"

seed paint
run paint paint1 200 garage-paint.input
[ "$(value paint car1_temppaint)" = "car1_Paint2" ] || fail "paint: car1_Paint2 was not tried on ($(value paint car1_temppaint))"
committed=$(value paint car1_nowpaint)
[ -z "$committed" ] || [ "$committed" = "car1_Paint1" ] || fail "paint: a locked paint was committed ($committed)"
run paint paint2 90 none
[ "$(value paint car1_temppaint)" = "car1_Paint1" ] || fail "paint: the preview stayed $(value paint car1_temppaint)"
[ "$(value paint car1_nowpaint)" = "car1_Paint1" ] || fail "paint: the committed paint is $(value paint car1_nowpaint)"

seed wheel car1_Wheel2_isunlcok int 1
run wheel wheel 260 garage-wheel.input
[ "$(value wheel car1_nowwheel)" = "car1_Wheel2" ] || fail "wheel: the owned wheel was not committed ($(value wheel car1_nowwheel))"
[ "$(value wheel car1_tempwheel)" = "car1_Wheel3" ] || fail "wheel: the locked wheel was not tried on ($(value wheel car1_tempwheel))"

seed freeride UserData_nowlevel int 4
run freeride freeride 500 garage-freeride.input
grep -q '^\[info\] Scene activated: ingame' "$work/freeride.log" || fail "freeride: the play scene did not open"
[ "$(value freeride UserData_nowlevel)" = "1" ] || fail "freeride: nowlevel is $(value freeride UserData_nowlevel)"
echo "pages keep their choices, a locked browse is not chosen, 4 to 5 paid once, a tried paint is dropped, wheels commit or preview, a free ride starts at level 1"
