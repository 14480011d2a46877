#!/usr/bin/env bash
# Runs the browser tests against a finished page folder: web/tests/run.sh PAGE_DIR [TEST_FILE...]
# Installs what they need first (Debian's Chromium and Node.js; the npm packages of package-lock.json).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ $# -lt 1 ] || [ ! -f "$1/index.html" ]; then
  echo "usage: web/tests/run.sh PAGE_DIR [TEST_FILE...]  (PAGE_DIR holds index.html)" >&2
  exit 2
fi
export MANDATE_PAGE_DIR="$(cd "$1" && pwd)"
shift

# Debian's chromium; Node.js with npm (Debian's nodejs and npm, or a nodejs package that has npm in it).
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$here"
# The tests need no npm package (their DevTools client is their own); npm ci keeps it that way.
npm ci --no-audit --no-fund --silent
if [ $# -eq 0 ]; then set -- ./*.test.js; fi
# One test at a time: each starts its own Chromium, and CI runs on two cores.
if node --test --test-concurrency=1 --test-reporter=spec "$@"; then
  echo "web tests: all passed"
else
  echo "web tests: FAILED" >&2
  exit 1
fi
