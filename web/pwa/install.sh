#!/usr/bin/env bash
# web/pwa/install.sh PAGE_DIR: makes the finished page installable and playable without a network.
# Writes into PAGE_DIR the web app manifest, the icons (a portrait of the game's art drawn at 192 and
# 512 pixels by headless Chromium, kept in build/web/icons until the art changes), pwa.js, and sw.js
# with the list of the page's files and a version that is a hash of all of them, so each new build
# fills a new cache and the old one is dropped. Run it last, once every other file of the page exists.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
page=${1:?usage: web/pwa/install.sh PAGE_DIR}
if [ ! -f "$page/index.html" ]; then
  echo "install.sh: $page holds no index.html" >&2
  exit 2
fi
page=$(cd "$page" && pwd)

cp "$here/manifest.webmanifest" "$here/pwa.js" "$page/"

# --- icons ------------------------------------------------------------------------------------------
art=$root/assets/art/portraits/portrait_0.svg
cache=$root/build/web/icons
key=$(cat "$art" "$here/icon.html" | sha256sum | cut -c1-16)
if [ ! -f "$cache/$key/icon-512.png" ]; then
  browser=$(command -v chromium || command -v chromium-browser || true)
  if [ -z "$browser" ]; then
    echo "install.sh: Chromium is needed to draw the icons (apt-get install chromium)" >&2
    exit 1
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$here/icon.html" "$work/"
  cp "$art" "$work/portrait_0.svg"
  mkdir -p "$cache/$key.tmp"
  draw() {  # size pad name
    "$browser" --headless=new --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
      --user-data-dir="$work/profile" --window-size="$1,$1" --screenshot="$cache/$key.tmp/$3" \
      "file://$work/icon.html?pad=$2" >/dev/null 2>&1
    [ -s "$cache/$key.tmp/$3" ] || { echo "install.sh: Chromium drew no $3" >&2; exit 1; }
  }
  draw 192 8 icon-192.png
  draw 512 8 icon-512.png
  draw 512 18 icon-maskable-512.png  # a maskable icon keeps its picture inside the middle 80%
  rm -rf "${cache:?}/$key"
  mv "$cache/$key.tmp" "$cache/$key"
fi
mkdir -p "$page/icons"
cp "$cache/$key"/*.png "$page/icons/"

# --- service worker ---------------------------------------------------------------------------------
# Every file of the page but the worker itself, and the page's folder address (a visit to "./").
files=$(cd "$page" && find . -type f ! -name sw.js ! -name '.*' | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$page" && printf '%s\n' "$files" | while IFS= read -r f; do sha256sum "$f"; done | sha256sum | cut -c1-16)
list=$(printf '%s\n' "$files" | python3 -c 'import json, sys; print(json.dumps(["./"] + [l for l in sys.stdin.read().splitlines() if l]))')
python3 - "$here/sw.js" "$page/sw.js" "$version" "$list" <<'PY'
import sys
src, dst, version, files = sys.argv[1:5]
text = open(src, encoding="utf-8").read()
text = text.replace("@VERSION@", version).replace("@FILES@", files)
open(dst, "w", encoding="utf-8").write(text)
PY
echo "install.sh: page $page is installable (service worker $version, $(printf '%s\n' "$files" | wc -l) files kept)" >&2
