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
# The web build and its browser tests in headless Chromium (web/tests/run.sh; see docs/quality.md for the time).
# The build's progress goes to standard error; its last line of standard output is the page folder.
page=$(scripts/play-web.sh --no-serve | tail -n1)
web/tests/run.sh "$page"
# The quality gates once more against the game built with AddressSanitizer and UndefinedBehaviorSanitizer:
# only the game binary is built there (the harness is the release one); a few minutes, see docs/quality.md.
cmake --preset asan -DMANDATE_TESTS=OFF >/dev/null
cmake --build build/asan -j "$(nproc)" --target mandate
scripts/soak.sh --no-build
