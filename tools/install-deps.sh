#!/usr/bin/env bash
# Installs the Debian packages Flagpoint builds, tests and runs with. Does nothing when every
# package is already installed; uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  cmake ninja-build pkg-config ccache make
  g++ libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.2-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libpugixml-dev zlib1g-dev libzip-dev libcurl4-openssl-dev
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libepoxy-dev libstb-dev
  xvfb xauth
  libimgui-dev fonts-wqy-microhei
  gzip
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
