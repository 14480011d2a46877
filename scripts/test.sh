#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release -DMANDATE_TESTS=ON -DMANDATE_BENCH=ON >/dev/null
cmake --build build/release -j "$(nproc)"
# No display and no sound device are needed: the tests draw off screen and stay silent.
export SDL_AUDIODRIVER=dummy
ctest --preset release -j "$(nproc)"
