#!/usr/bin/env bash
# Sets up a Debian machine for Brumblox, builds it, then plays it or runs the tests.
#   ./build.sh play   install what is missing, build, start the game
#   ./build.sh test   install what is missing, build, run the whole test suite
#   ./build.sh web    install what is missing, build the browser version into build-web/site
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake g++ make pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev liblz4-dev clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick python3 python3-pil python3-numpy
)
# The browser build: Debian's emscripten, sources of zlib and libpng, the songs rendered with
# fluidsynth, and headless Chromium driven from Node for its test.
web_packages=(
  cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev zlib1g-dev
  emscripten dpkg-dev fluidsynth timgm6mb-soundfont vorbis-tools python3 nodejs npm chromium
)

install_missing_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local apt=(apt-get)
  [ "$(id -u)" -eq 0 ] || apt=(sudo apt-get)
  "${apt[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  play)
    install_missing_packages "${packages[@]}"
    build
    cd build/game && exec ../brumblox
    ;;
  test)
    install_missing_packages "${packages[@]}"
    build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  web)
    install_missing_packages "${web_packages[@]}"
    web/build_web.sh
    (cd tests/web && npm install --no-audit --no-fund --silent)
    ;;
  *)
    echo "usage: $0 play|test|web" >&2
    exit 2
    ;;
esac
