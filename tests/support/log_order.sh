# Shared by the program tests that follow a run's log (source it after `set -euo pipefail`; the
# caller defines `fail MSG`):
#   in_order LOG TEXT...   fails unless each TEXT's first line in LOG comes after the one before it
in_order() {
    local log="$1" last=0 text n
    shift
    for text in "$@"; do
        n=$(grep -n -F -m1 "$text" "$log" | cut -d: -f1 || true)
        [ -n "$n" ] || fail "no line \"$text\""
        [ "$n" -gt "$last" ] || fail "\"$text\" (line $n) comes too early"
        last=$n
    done
}
