#!/bin/sh
# Memory over long runs: three default matches back to back, then the offscreen screenshot mode
# for 8,000 frames (fp_bench_soak, built by `make build`). Each part prints the heap and the
# resident size as it goes and fails when the heap grew more than 5%.
#   tools/soak.sh [BUILD_DIR] [MATCH_SECONDS] [FRAMES]
set -e
build=${1:-build}
soak="$build/bench/soak/fp_bench_soak"
[ -x "$soak" ] || { echo "soak: $soak is not built (make build)" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy
status=0
echo "== three default matches"
"$soak" matches "${2:-1200}" || status=1
echo "== the screenshot mode"
SDL_VIDEODRIVER=offscreen "$soak" screenshot "${3:-8000}" || status=1
exit $status
