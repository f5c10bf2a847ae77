#!/usr/bin/env bash
# Builds the benchmark in Release (no tests) and runs it on the dummy video driver.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZOR_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target zorbench
# An optional folder keeps the generated issue there for later runs.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build-bench/zorbench "$@"
