#!/usr/bin/env bash
# Starts the game: in a window when a display is there, else a headless match.
set -euo pipefail
exe="$1"; shift || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" --window "$@"
else
  echo "No display found: running headless."
  exec "$exe" --headless "$@"
fi
