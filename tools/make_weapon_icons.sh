#!/bin/sh
# Photographs every catalogue weapon with the weapon photo tool into content/textures/weapons/
# (one PNG per weapon template, read by the loadout screen, the weapon pickers and the weapon
# bag). Run after changing a weapon's model (tools/gen_weapon_catalogue.py) and building.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN="$ROOT/build/src/app/flagpoint"
[ -x "$BIN" ] || { echo "no $BIN: run make build first" >&2; exit 1; }
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BIN" --data-dir "$DATA" --weapon-icons "$ROOT/content/textures/weapons"
