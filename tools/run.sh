#!/usr/bin/env bash
# Starts the game: in a window when a display is there, else one whole headless domination match
# on "urban" (seeded), which prints a line per simulated minute and the winner. Domination ends
# within a few rounds; a point match on the built-in maps can run past an hour of game time.
set -euo pipefail
exe="$1"; shift || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" --window "$@"
else
  echo "No display found: playing a headless domination match on urban."
  exec "$exe" --headless --map urban --mode domination --seed 1 "$@"
fi
