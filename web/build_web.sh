#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/, a static folder any web server can
# serve: the page with its icons and web app manifest, game.js and game.wasm, game.data (the
# three archives), the songs rendered to Ogg Vorbis, and the service worker that keeps them all
# for offline play. zlib and libpng are built from Debian's sources with emcc once and kept in
# build-web/deps/. Run through ./build.sh web, which installs the packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
deps=$out/deps
site=$out/site
export NODE_PATH=/usr/share/nodejs  # Debian's emcc finds its acorn module there
jobs=$(nproc)

# apt-get source needs a deb-src line; one is added beside the machine's own Debian entry.
ensure_source_entry() {
  apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources && return
  local apt=(); [ "$(id -u)" -eq 0 ] || apt=(sudo)
  local list=/etc/apt/sources.list.d/brumblox-src.sources
  echo "Adding $list (Debian's source packages, for zlib and libpng)"
  "${apt[@]}" tee "$list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${apt[@]}" apt-get update -qq
}

# build_c_library NAME SOURCE_DIR FILES...: compiles the C files with emcc into deps/lib.
build_c_library() {
  local name=$1 dir=$2; shift 2
  local objects=()
  mkdir -p "$deps/obj/$name" "$deps/lib"
  for file in "$@"; do
    emcc -O2 -I"$deps/include" -c "$dir/$file.c" -o "$deps/obj/$name/$file.o"
    objects+=("$deps/obj/$name/$file.o")
  done
  emar rcs "$deps/lib/lib$name.a" "${objects[@]}"
}

# stop_without_sources PROBLEM LOG: the browser build cannot go on without zlib's and libpng's
# sources; says so, with what apt-get said, and where to look.
stop_without_sources() {
  echo "build_web.sh: $1." >&2
  tail -n 20 "$2" >&2
  echo "build_web.sh: the browser build needs Debian's source packages of zlib and libpng" \
    "(a deb-src entry apt can reach, and dpkg-dev to unpack them)." >&2
  exit 1
}

build_dependencies() {
  [ -f "$deps/lib/libpng.a" ] && [ -f "$deps/lib/libz.a" ] && return
  ensure_source_entry
  rm -rf "$deps" && mkdir -p "$deps/src" "$deps/include"
  local zlib libpng log=$deps/apt-get-source.log
  (cd "$deps/src" && apt-get source -qq zlib libpng1.6 >"$log" 2>&1) ||
    stop_without_sources "apt-get source zlib libpng1.6 failed" "$log"
  zlib=$(find "$deps/src" -maxdepth 1 -type d -name 'zlib-*' | head -1)
  libpng=$(find "$deps/src" -maxdepth 1 -type d -name 'libpng*-*' | head -1)
  [ -n "$zlib" ] && [ -n "$libpng" ] ||
    stop_without_sources "apt-get source left no zlib-* and libpng*-* folders in $deps/src" "$log"
  cp "$zlib/zconf.h.in" "$deps/include/zconf.h"
  cp "$zlib/zlib.h" "$deps/include/"
  build_c_library z "$zlib" adler32 compress crc32 deflate infback inffast inflate inftrees \
    trees uncompr zutil
  cp "$libpng/scripts/pnglibconf.h.prebuilt" "$deps/include/pnglibconf.h"
  cp "$libpng/png.h" "$libpng/pngconf.h" "$deps/include/"
  build_c_library png "$libpng" png pngerror pngget pngmem pngpread pngread pngrio pngrtran \
    pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil
}

# The archives come from the desktop build's packer, with the same key.
build_archives() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$jobs" --target game_assets
}

# Each song rendered with the soundfont the desktop plays it with, its tail folded onto its
# start so it loops seamlessly, and named by the digest of its MIDI bytes: the browser finds the
# rendition of whatever bytes the game asked to play. Gain 0.7 puts the music near -20 dBFS RMS,
# as on the desktop.
render_songs() {
  mkdir -p "$site/music"
  local soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2 entries=()
  for song in assets/bgm/*.mid; do
    local digest seconds
    read -r digest seconds < <(python3 web/song_info.py "$song")
    if [ ! -f "$site/music/$digest.ogg" ]; then
      fluidsynth -ni -q -g 0.7 -r 44100 -F "$out/song.wav" "$soundfont" "$song" >/dev/null
      python3 web/fold_tail.py "$out/song.wav" "$out/loop.wav" "$seconds"
      oggenc -Q -q -1 --downmix --resample 32000 -o "$site/music/$digest.ogg" "$out/loop.wav"
      rm -f "$out/song.wav" "$out/loop.wav"
    fi
    entries+=("\"$digest\": {\"url\": \"music/$digest.ogg\", \"seconds\": $seconds}")
  done
  (IFS=,; echo "self.brumbloxSongs = {${entries[*]}};") >"$site/songs.js"
}

build_game() {
  emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
    -DBRUMBLOX_GAME_DIR_FOR_WEB="$root/build/game" \
    -DPNG_LIBRARY="$deps/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$deps/include" \
    -DZLIB_LIBRARY="$deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps/include" >/dev/null
  cmake --build "$out/game" -j"$jobs" --target game
  cp "$out/game/game.js" "$out/game/game.wasm" "$out/game/game.data" "$site/"
  cp web/index.html web/page.css web/page.js web/best_scores.js web/leaderboard.js web/manifest.webmanifest "$site/"
  mkdir -p "$site/icons"
  cp assets/icon/brumblox-*.png "$site/icons/"
  rm -f "$site/icon.png"  # an older build's icon
}

# files.js lists every file the page may ask for with its size and SHA-256; the service worker
# is that list, a version made from it, and the worker's code: any changed file changes the
# worker, so browsers install the new one and it fills a new cache.
list_files() {
  local entries=() name size digest
  while read -r name; do
    size=$(stat -c %s "$site/$name")
    digest=$(sha256sum "$site/$name" | cut -c1-64)
    entries+=("\"$name\": {\"size\": $size, \"sha256\": \"$digest\"}")
  done < <(cd "$site" && find . -type f ! -name sw.js ! -name files.js -printf '%P\n' | LC_ALL=C sort)
  (IFS=,; echo "self.brumbloxFiles = {${entries[*]}};") >"$site/files.js"
  local version
  version=$(sha256sum "$site/files.js" | cut -c1-16)
  { cat "$site/files.js"; echo "self.brumbloxVersion = '$version';"; cat web/service_worker.js; } \
    >"$site/sw.js"
}

mkdir -p "$site"
build_dependencies
build_archives
build_game
render_songs
list_files
echo "The browser build is in $site: serve it, e.g. python3 -m http.server -d $site 8000"
