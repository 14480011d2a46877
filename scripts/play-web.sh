#!/usr/bin/env bash
# Builds the game for web browsers and serves the page: installs what is missing from Debian, builds
# SDL2, SDL2_image, SDL2_ttf, FreeType and SQLite from Debian's source packages with Emscripten (kept
# in build/web/prefix, built again only when a version changes), renders the sound clips with the
# host synthesiser, builds the game's wasm and packages the page in build/web/page.
#   scripts/play-web.sh [--port N] [--host ADDR] [--no-serve]
# --no-serve builds only and prints the page folder as the last line of its output.
# The whole script is read before it runs (the braces), so editing it during a build is safe.
{
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

port=8000
host=127.0.0.1
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --host) host=${2:?--host needs an address}; shift 2 ;;
    --no-serve) serve=0; shift ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "play-web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
case "$port" in ''|*[!0-9]*) echo "play-web.sh: --port needs a whole number, not '$port'" >&2; exit 2 ;; esac

web=$root/build/web
src=$web/src
prefix=$web/prefix
jobs=${MANDATE_WEB_JOBS:-$(nproc)}
# Progress goes to standard error: with --no-serve the last line of standard output is the page folder.
say() { echo "play-web: $*" >&2; }

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
apt_get() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

# --- packages -----------------------------------------------------------------------------------
# Emscripten and Debian's acorn for its optimiser; tcl and a host C compiler make SQLite's one-file
# source; fonttools cuts the font; chromium runs the page's tests.
packages=(emscripten node-acorn tcl python3 fonttools dpkg-dev xz-utils cmake make pkg-config build-essential
  nlohmann-json3-dev fonts-nanum chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  apt_get update -qq >&2
  updated=1
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# Source packages need a deb-src entry; one is added beside Debian's own list when none exists.
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  say "adding a deb-src entry for Debian's source packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/mandate-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/mandate-deb-src.list >/dev/null
  fi
  updated=0
fi
# The node that runs Emscripten's JavaScript optimiser may not be Debian's: point it at Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's Emscripten brings its system libraries prebuilt in its own (frozen) cache.

# --- library sources ----------------------------------------------------------------------------
mkdir -p "$src" "$prefix"
# The version of a source package as apt knows it (from the deb-src lists, no download).
source_version() {
  local v
  v=$(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  if [ -z "$v" ] && [ "$updated" -eq 0 ]; then
    apt_get update -qq >&2
    updated=1
    v=$(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  fi
  echo "$v"
}
# Unpacks source package $1 into build/web/src/$1-VERSION (once) and prints that folder.
fetch_source() {
  local pkg=$1 ver dir
  ver=$(source_version "$pkg")
  if [ -z "$ver" ]; then
    # Offline with sources already unpacked: use the newest one there is.
    dir=$(ls -d "$src/$pkg"-[0-9]* 2>/dev/null | sort -V | tail -n 1 || true)
    [ -n "$dir" ] || { echo "play-web.sh: no source of $pkg (deb-src entry, network?)" >&2; exit 1; }
    echo "$dir"
    return
  fi
  dir=$src/$pkg-$ver
  if [ ! -f "$dir/.unpacked" ]; then
    say "fetching the source of $pkg $ver"
    rm -rf "$dir" "$src/dl-$pkg"
    mkdir -p "$src/dl-$pkg"
    # apt checks every file against Debian's signed source index; dpkg-source checks them against
    # the .dsc again before unpacking.
    (cd "$src/dl-$pkg" && apt-get source --download-only -qq "$pkg=$ver" >&2)
    dpkg-source -x "$src/dl-$pkg"/*.dsc "$dir" >&2
    rm -rf "$src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# A library is built again only when its source version or its build settings change.
stamp_of() { echo "$prefix/stamps/$1-$(basename "$2")-$(echo "$3" | md5sum | cut -c1-8)"; }
built() { [ -f "$(stamp_of "$@")" ]; }
mark_built() { mkdir -p "$prefix/stamps"; rm -f "$prefix/stamps/$1-"*; touch "$(stamp_of "$@")"; }

cmake_lib() {
  local name=$1 dir=$2
  shift 2
  local flags="$*"
  if built "$name" "$dir" "$flags"; then return; fi
  say "building $name ($(basename "$dir"))"
  local b=$web/lib-build/$name
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >&2
  cmake --build "$b" -j "$jobs" >&2
  cmake --install "$b" >&2
  mark_built "$name" "$dir" "$flags"
}

lib_start=$(date +%s)
sdl_dir=$(fetch_source libsdl2)
freetype_dir=$(fetch_source freetype)
ttf_dir=$(fetch_source libsdl2-ttf)
image_dir=$(fetch_source libsdl2-image)
sqlite_dir=$(fetch_source sqlite3)

# SDL2 without the parts a browser game does not use (no threads, no joystick or haptics, no tests).
cmake_lib sdl2 "$sdl_dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF
cmake_lib freetype "$freetype_dir" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$ttf_dir" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# The art is SVG (SDL2_image's own nanosvg); PNG only for writing screenshots.
cmake_lib sdl2_image "$image_dir" -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# SQLite: the source tree makes its one-file amalgamation with tclsh; Emscripten compiles that file.
sqlite_flags="-O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED"
if ! built sqlite "$sqlite_dir" "$sqlite_flags"; then
  say "building sqlite ($(basename "$sqlite_dir"))"
  b=$web/lib-build/sqlite
  rm -rf "$b"
  mkdir -p "$b"
  (cd "$b" && "$sqlite_dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >&2)
  # shellcheck disable=SC2086
  emcc $sqlite_flags -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  mark_built sqlite "$sqlite_dir" "$sqlite_flags"
fi
say "libraries ready in $(( $(date +%s) - lib_start )) s"

if [ "${MANDATE_WEB_LIBS_ONLY:-0}" = 1 ]; then echo "$prefix"; exit 0; fi

# nlohmann-json is headers only: Debian's, copied where the Emscripten toolchain looks.
# Their times are kept, so that a second build does not compile everything that includes them again.
mkdir -p "$prefix/include"
rm -rf "$prefix/include/nlohmann"
cp -r --preserve=timestamps /usr/include/nlohmann "$prefix/include/nlohmann"

# --- the page's files ---------------------------------------------------------------------------
stage=$web/stage
page=$web/page
rm -rf "$stage"
mkdir -p "$stage/assets" "$stage/fonts" "$page"
# What the game reads at run time: pictures, text tables, settings and the sound scores (the notes
# and catalogues stay behind).
(cd assets && find . -type f \( -name '*.svg' -o -name '*.json' -o -name '*.csv' -o -name '*.score' \) -print0 |
  xargs -0 cp --parents -t "$stage/assets")

# The font: NanumGothic cut down to every character the game can show (all Hangul syllables and jamo
# for names, Latin, digits, punctuation, and whatever its text tables use).
font_dir=/usr/share/fonts/truetype/nanum
find assets -type f \( -name '*.json' -o -name '*.csv' \) -exec cat {} + > "$stage/text-chars.txt"
for face in NanumGothic NanumGothicBold; do
  pyftsubset "$font_dir/$face.ttf" --output-file="$stage/fonts/$face.ttf" \
    --unicodes='U+0020-007E,U+00A0-00FF,U+2000-206F,U+20A9,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+1100-11FF,U+3000-303F,U+3130-318F,U+AC00-D7A3,U+FF00-FFEF' \
    --text-file="$stage/text-chars.txt" --no-hinting --desubroutinize --layout-features='' \
    --name-IDs='1,2' --drop-tables+=DSIG >&2
done
rm -f "$stage/text-chars.txt"

# --- the game -----------------------------------------------------------------------------------
game_start=$(date +%s)
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DMANDATE_WEB_PREFIX="$prefix" \
  "${launcher[@]}" >&2
cmake --build "$web/game" -j "$jobs" --target mandate >&2
say "game built in $(( $(date +%s) - game_start )) s"

cp "$web/game/app/mandate.js" "$web/game/app/mandate.wasm" "$page/"
cp web/shell/index.html "$page/"
python3 /usr/share/emscripten/tools/file_packager.py "$page/mandate.data" \
  --preload "$stage/assets@/assets" "$stage/fonts@/fonts" --js-output="$page/mandate-data.js" >&2
if [ -x web/pwa/install.sh ]; then
  web/pwa/install.sh "$page" >&2
fi
# The page asks for these: without the installable-app files, harmless stand-ins.
[ -f "$page/pwa.js" ] || echo '// The installable-app script is not part of this build.' > "$page/pwa.js"
[ -f "$page/manifest.webmanifest" ] ||
  echo '{"name":"Mandate","short_name":"Mandate","start_url":".","display":"fullscreen","orientation":"portrait"}' \
    > "$page/manifest.webmanifest"
size=$(du -cb "$page"/* | tail -n 1 | cut -f1)
say "page: $page ($(( size / 1024 )) KB in all)"

if [ "$serve" -eq 0 ]; then
  echo "$page"
  exit 0
fi

# --- serving ------------------------------------------------------------------------------------
if [ "$host" = 0.0.0.0 ]; then
  # The server listens on IPv4 only.
  for a in $(hostname -I 2>/dev/null); do
    case "$a" in *:*) ;; *) say "on a phone on the same network open http://$a:$port/" ;; esac
  done
fi
say "serving http://$host:$port/ (Ctrl-C stops)"
exec python3 web/serve.py --host "$host" --port "$port" --dir "$page"
}
