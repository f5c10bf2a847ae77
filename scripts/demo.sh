#!/usr/bin/env bash
# Builds the viewer in Release, generates the demo issue and runs the viewer on it.
# Without a display it runs under a virtual X server and saves a tour of screenshots.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZOR_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zorview make-demo-issue
rm -rf build/demo
build/make-demo-issue build/demo

if [ -z "${SDL_AUDIODRIVER:-}" ] && ! ls /dev/snd/pcm* >/dev/null 2>&1 \
    && [ -z "${PULSE_SERVER:-}" ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then
  echo "No sound device found: using SDL's dummy audio driver (no sound)."
  export SDL_AUDIODRIVER=dummy
fi

if [ -n "${DISPLAY:-}" ]; then
  cd build/demo
  exec "$root/build/zorview"
fi

echo "No display (DISPLAY is not set): running under Xvfb and saving screenshots to build/screens/."
exec bash scripts/tour.sh "$root/build/zorview" "$root/build/demo" "$root/build/screens"
