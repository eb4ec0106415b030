#!/usr/bin/env bash
# Starts the game: in a window when a display is there, else one whole headless point match on
# "urban" (seeded, so runs are alike), which prints a line per simulated minute and the winner.
set -euo pipefail
exe="$1"; shift || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" --window "$@"
else
  echo "No display found: playing a headless point match on urban."
  exec "$exe" --headless --map urban --seed 1 "$@"
fi
