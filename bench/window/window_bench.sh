#!/usr/bin/env bash
# Windowed frame cost: runs the real program on an X server of its own (Mesa's software GL, as a
# player without a GPU driver gets) for a fixed number of frames at a fixed step, and prints wall
# frames per second and CPU seconds per frame (every thread of the process: the game and the
# driver's rasteriser threads) for the title ("Cover") and level 1 at 1280x720 and 1920x1080.
# Each case runs twice, SHORT and LONG frames; the figures are over the difference, so start-up
# and loading drop out. Given two programs (a build of the base commit and the current one) the
# runs alternate between them and the table shows them side by side.
#   bench/window/window_bench.sh BEFORE_EXE [AFTER_EXE]
#   env: LONG (default 300), SHORT (default 60), CASES ("cover level1"), SIZES ("1280x720 1920x1080")
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BEFORE_EXE [AFTER_EXE]"; exit 2; }
exes=("$@")
long="${LONG:-300}"; short="${SHORT:-60}"
cases="${CASES:-cover level1}"; sizes="${SIZES:-1280x720 1920x1080}"
work="$(mktemp -d)"
fifo="$work/display"
mkfifo "$fifo"
# Big enough that a 1920x1080 window is not shrunk to fit the desktop.
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -noreset 3>"$fifo" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
read -r -t 30 number <"$fifo" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$number" SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1

# run EXE CASE SIZE FRAMES: prints "wall cpu" seconds.
run() {
  local exe="$1" what="$2" size="$3" frames="$4" args
  case "$what" in
    cover) args=(--scene Cover) ;;
    level1) args=(--scene ingame --level 1) ;;
    *) echo "unknown case $what" >&2; exit 2 ;;
  esac
  rm -rf "$work/p"
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$exe" --fixed-dt 0.0166667 --frames "$frames" --size "$size" \
      --profile "$work/p" --log "$work/run.log" "${args[@]}" >/dev/null 2>&1 \
    || { echo "the run of $exe $what $size failed:" >&2; tail -20 "$work/run.log" >&2; exit 1; }
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/time"
}

printf "%-8s %-10s" "case" "size"
for i in "${!exes[@]}"; do printf " | %-27s" "$([ "$i" = 0 ] && echo before || echo after) fps  cpu s/frame"; done
echo
for what in $cases; do
  for size in $sizes; do
    printf "%-8s %-10s" "$what" "$size"
    for exe in "${exes[@]}"; do
      read -r w0 c0 < <(run "$exe" "$what" "$size" "$short")
      read -r w1 c1 < <(run "$exe" "$what" "$size" "$long")
      awk -v w0="$w0" -v c0="$c0" -v w1="$w1" -v c1="$c1" -v n="$((long - short))" \
        'BEGIN { dw = w1 - w0; dc = c1 - c0; if (dw <= 0) dw = 1e-3; printf " | %8.1f fps  %10.4f s     ", n / dw, dc / n }'
    done
    echo
  done
done
echo "($((long - short)) frames per figure, $(nproc) cores, $(uptime | sed 's/.*load average/load average/'))"
