#!/usr/bin/env bash
# Start-up as a whole process: the real program, headless, from exec to its first frame and out
# (--frames 1 at a fixed step, a fresh profile each run), and the CPU seconds (user + system) and
# wall seconds it took: the dynamic loader, the asset catalogue, the first scene's load and the
# first frame. Given two programs (a build of the base commit and the current one) the runs
# alternate between them and the table shows them side by side; figures are medians.
#   bench/startup/startup_bench.sh BEFORE_EXE [AFTER_EXE]
#   env: RUNS (default 15), SCENE (default: the program's first scene)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BEFORE_EXE [AFTER_EXE]"; exit 2; }
exes=("$@")
runs="${RUNS:-15}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
args=(--headless --fixed-dt 0.0166667 --frames 1)
[ -n "${SCENE:-}" ] && args+=(--scene "$SCENE")

# run EXE: appends "wall_ms cpu_ms" to the exe's result file. perf's task clock counts CPU to the
# microsecond (every thread); without perf, time(1) counts in 10 ms ticks.
run() {
  local exe="$1" out="$2"
  rm -rf "$work/p"
  if command -v perf >/dev/null; then
    local t0 t1
    t0=$(date +%s%N)
    perf stat -x, -e task-clock -o "$work/stat" "$exe" "${args[@]}" --profile "$work/p" --log "$work/run.log" \
        >/dev/null 2>&1 || { echo "the run of $exe failed:" >&2; tail -20 "$work/run.log" >&2; exit 1; }
    t1=$(date +%s%N)
    awk -F, -v wall="$(( (t1 - t0) / 1000 ))" '$3 == "task-clock" || $3 ~ /^task-clock/ { printf "%.1f %.1f\n", wall / 1000, $1 }' \
        "$work/stat" >>"$out"
  else
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$exe" "${args[@]}" --profile "$work/p" --log "$work/run.log" \
        >/dev/null 2>&1 || { echo "the run of $exe failed:" >&2; tail -20 "$work/run.log" >&2; exit 1; }
    awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/time" >>"$out"
  fi
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((i = 0; i < ${#exes[@]}; ++i)); do : >"$work/r$i"; run "${exes[$i]}" /dev/null; done  # warm the page cache
for ((r = 0; r < runs; ++r))
  do for ((i = 0; i < ${#exes[@]}; ++i)); do run "${exes[$i]}" "$work/r$i"; done; done

printf "%-10s %14s %14s   (%s runs, median)\n" "program" "cpu_ms" "wall_ms" "$runs"
for ((i = 0; i < ${#exes[@]}; ++i)); do
  name=$([ $i -eq 0 ] && [ ${#exes[@]} -gt 1 ] && echo before || echo after)
  cpu=$(awk '{ print $2 }' "$work/r$i" | median)
  wall=$(awk '{ print $1 }' "$work/r$i" | median)
  printf "%-10s %14s %14s   %s\n" "$name" "$cpu" "$wall" "${exes[$i]}"
done
