#!/usr/bin/env bash
# Installs the Debian packages the viewer, its tests and its tools need; only the missing ones.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-gfx1.2-dev
  libboost-filesystem-dev libboost-system-dev
  libopenmpt-dev libsndfile1-dev libsamplerate0-dev
  libpng-dev libjpeg-dev
  libgtest-dev googletest
  xvfb xdotool imagemagick x11-utils
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
