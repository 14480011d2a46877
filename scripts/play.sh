#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game (--help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release -DMANDATE_TESTS=OFF -DMANDATE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target mandate
exec build/release/app/mandate "$@"
