#!/bin/sh
# Writes each built-in map's preview, the minimap camera's picture of the map, to
# content/textures/maps/NAME.png for the play page's map tiles. Run after changing a map in
# content/maps/ and building.
#   tools/make_map_previews.sh [MAP...]    (default: island urban coastal)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN="$ROOT/build/src/app/flagpoint"
[ -x "$BIN" ] || { echo "no $BIN: run make build first" >&2; exit 1; }
MAPS=${*:-island urban coastal}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
for map in $MAPS; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BIN" --data-dir "$DATA" --map "$map" \
    --map-preview "$ROOT/content/textures/maps/$map.png" >/dev/null 2>&1 || { echo "no preview of $map" >&2; exit 1; }
  echo "wrote content/textures/maps/$map.png"
done
