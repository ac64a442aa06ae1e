#!/usr/bin/env bash
# Options whose values are cut, out of range or not what they name are refused with exit code 2
# and a message naming the option, before anything starts.
set -uo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
refused() {  # option-name args...
  local name="$1"; shift
  "$exe" --headless --frames 1 --profile "$work/p" "$@" >"$work/out" 2>&1; local rc=$?
  if [ "$rc" -ne 2 ] || ! grep -q -- "parkrescue: $name" "$work/out"; then
    echo "FAIL: $* gave exit $rc: $(head -1 "$work/out")"; failed=1
  fi
}
refused --size --size 4294967360x720
refused --size --size 1280x4294967297
refused --size --size 159x720
refused --size --size 1280x16385
refused --size --size 1280x720x
refused --size --size " 1280x720"
refused --size --size +1280x720
refused --level --level 4294967297
refused --level --level 41
refused --level --level 0
refused --level --level 1.0
refused --frames --frames 4294967296
refused --frames --frames -1
refused --frames --frames 10e2
refused --fixed-dt --fixed-dt nan
refused --fixed-dt --fixed-dt inf
refused --fixed-dt --fixed-dt 0
refused --fixed-dt --fixed-dt -0.01
refused --fixed-dt --fixed-dt "0.01 "
refused --input --input "$work"
refused --profile --profile ""
# The edges of the ranges start.
for ok in "--size 160x160" "--size 16384x160" "--level 40" "--level 1" "--frames 0" "--fixed-dt 1"; do
  # shellcheck disable=SC2086
  "$exe" --headless --frames 1 --profile "$work/p" $ok >"$work/out" 2>&1 || { echo "FAIL: $ok refused: $(head -1 "$work/out")"; failed=1; }
done
[ "$failed" = 0 ] && echo "bad options refused"
exit "$failed"
