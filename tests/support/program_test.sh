# Shared by the program tests under tests/app that run the game on a scratch profile (source it
# after `set -euo pipefail`):
#   work       a scratch folder, removed at exit; each run writes its log as "$work/<name>.log"
#   fail MSG   prints the failure and the end of every run's log, and ends the test
#   no_errors LOG   fails unless LOG has no error line (the desktop's country-zone line is by design)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; tail -n 60 "$f"; done; exit 1; }
no_errors() {
    ! grep '^\[error\]' "$1" | grep -qv '^\[error\] GetCountryZone\. UnSupport platform:(desktop), return empty$' \
        || fail "errors in $(basename "$1")"
}
