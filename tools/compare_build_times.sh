#!/bin/bash
# Compares what two source trees cost to build, alternating between them so a change in the
# machine's load falls on both: each round builds A then B from nothing, then again after touching
# HEADER. No compiler cache; JOBS parallel compiles (default 8).
#
#   tools/compare_build_times.sh TREE_A TREE_B OUT_DIR [ROUNDS] [HEADER]
#
# Each build appends a line to OUT_DIR/results.txt: tree, round, cold or touch, wall seconds,
# compiler CPU seconds (user+sys of the whole build), steps run and the load average when it ended.
# The build folders are OUT_DIR/build_a and OUT_DIR/build_b; the last round's stay for inspection.
set -euo pipefail
A=$(realpath "$1"); B=$(realpath "$2"); OUT=$3; ROUNDS=${4:-2}
HEADER=${5:-src/engine/object/game_object.h}
JOBS=${JOBS:-8}
mkdir -p "$OUT"
export CCACHE_DISABLE=1

build() { # tree label round kind
  local dir=$OUT/build_$2 s e u sy
  s=$(date +%s.%N)
  /usr/bin/time -f "%U %S" -o "$OUT/$2.$3.$4.cpu" cmake --build "$dir" -j "$JOBS" >"$OUT/$2.$3.$4.log" 2>&1
  e=$(date +%s.%N)
  read -r u sy <"$OUT/$2.$3.$4.cpu"
  echo "$2 round $3 $4 wall $(echo "$e - $s" | bc) s cpu $(echo "$u + $sy" | bc) s" \
    "steps $(grep -c '^\[' "$OUT/$2.$3.$4.log") load $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$OUT/results.txt"
}

for round in $(seq 1 "$ROUNDS"); do
  for pair in "a $A" "b $B"; do
    set -- $pair
    rm -rf "$OUT/build_$1"
    cmake -S "$2" -B "$OUT/build_$1" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    build "$2" "$1" "$round" cold
    touch "$2/$HEADER"
    build "$2" "$1" "$round" touch
  done
done
