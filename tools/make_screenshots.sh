#!/bin/sh
# Writes the README's screenshots to docs/screenshots/ with the built program, offscreen (no
# display needed): the island match as the player sees it 60 frames after spawning, the minimap
# open, and the title page as the window first shows it. Build first (make build).
#   tools/make_screenshots.sh [TAG]    TAG names the files (default "after": island_after.png ...)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TAG=${1:-after}
BIN="$ROOT/build/src/app/flagpoint"
OUT="$ROOT/docs/screenshots"
[ -x "$BIN" ] || { echo "no $BIN: run make build first" >&2; exit 1; }
mkdir -p "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$BIN" --data-dir "$DATA" --screenshot "$OUT/island_$TAG.png" --map island --frames 60 >/dev/null 2>&1
"$BIN" --data-dir "$DATA" --screenshot "$OUT/title_$TAG.png" --frames 90 >/dev/null 2>&1
echo "wrote $OUT/island_$TAG.png and $OUT/title_$TAG.png"
