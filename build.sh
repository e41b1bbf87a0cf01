#!/usr/bin/env bash
# Sets up a Debian machine for Brumblox, builds it, then plays it, runs the tests or packages it.
#   ./build.sh play      install what building and playing needs, build, start the game
#   ./build.sh test      the same plus the test toolchain, build, run the whole test suite
#   ./build.sh package   install what packaging needs, build the game's brumblox_*.deb and the
#                        leaderboard server's brumblox-server_*.deb in build-package/
#   ./build.sh web       install what is missing, build the browser version into build-web/site
#   ./build.sh server    install what is missing, build and start the leaderboard server on
#                        127.0.0.1:8080 with leaderboard.sqlite (and build-web/site when built)
#   BRUMBLOX_CMAKE_FLAGS adds configure flags to a build (CI: -DBRUMBLOX_WERROR=ON)
set -euo pipefail
cd "$(dirname "$0")"

# libcurl and nlohmann-json: the game's leaderboard client.
play_packages=(
  cmake g++ make pkg-config ccache libinih-dev libcurl4-openssl-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libx11-dev timgm6mb-soundfont libpng-dev zlib1g-dev
)
package_packages=(dpkg-dev file)
# The leaderboard server: Boost.Beast (HTTP), nlohmann-json, SQLite, libpq, OpenSSL's SHA-256;
# its tests run a throwaway PostgreSQL cluster (postgresql) and use psql.
server_packages=(
  libboost-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libssl-dev postgresql postgresql-client
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev liblz4-dev clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick openbox python3 python3-pil python3-numpy curl
  desktop-file-utils appstream lintian systemd
  clang-format clang-tidy
)
# The browser build: Debian's emscripten, sources of zlib and libpng, the songs rendered with
# fluidsynth, and headless Chromium driven from Node for its test.
web_packages=(
  cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libpng-dev zlib1g-dev
  emscripten dpkg-dev fluidsynth timgm6mb-soundfont vorbis-tools python3 chromium
)
# Node and npm from Debian, unless a Node with its own npm is installed already (the two clash).
command -v npm > /dev/null || web_packages+=(nodejs npm)

# Installs those of the named packages that are missing.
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

# build [DIR [CMAKE OPTIONS...]]
build() {
  local dir=${1:-build}
  shift || true
  # shellcheck disable=SC2086 # the extra flags are words on purpose
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" ${BRUMBLOX_CMAKE_FLAGS:-}
  cmake --build "$dir" -j"$(nproc)"
}

case "${1:-}" in
  play)
    install_missing_packages "${play_packages[@]}"
    build build -DBRUMBLOX_TESTS=OFF -DBRUMBLOX_BENCHMARKS=OFF -DBRUMBLOX_SERVER=OFF
    # build/game is what the tests and the browser build copy: the game's high scores go beside it
    cd "$(tools/play_directory.sh build)" && exec ../brumblox
    ;;
  test)
    install_missing_packages "${play_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" \
      "${server_packages[@]}"
    build build -DBRUMBLOX_TESTS=ON -DBRUMBLOX_BENCHMARKS=ON
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  package)
    install_missing_packages "${play_packages[@]}" "${package_packages[@]}" "${server_packages[@]}"
    build build-package -DBRUMBLOX_TESTS=OFF -DBRUMBLOX_BENCHMARKS=OFF
    (cd build-package && cpack -G DEB && cpack -G DEB --config CPackServerConfig.cmake)
    ls build-package/brumblox_*.deb build-package/brumblox-server_*.deb
    ;;
  web)
    install_missing_packages "${web_packages[@]}"
    web/build_web.sh
    (cd tests/web && npm install --no-audit --no-fund --silent)
    ;;
  server)
    install_missing_packages "${play_packages[@]}" "${server_packages[@]}"
    # shellcheck disable=SC2086 # the extra flags are words on purpose
    cmake -S . -B build-server -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUMBLOX_TESTS=OFF \
      -DBRUMBLOX_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
      -DCMAKE_C_COMPILER_LAUNCHER=ccache ${BRUMBLOX_CMAKE_FLAGS:-}
    cmake --build build-server -j"$(nproc)" --target brumblox-server
    web=()
    [ ! -f build-web/site/index.html ] || web=(--web build-web/site)
    exec build-server/brumblox-server --db leaderboard.sqlite "${web[@]}"
    ;;
  *)
    echo "usage: $0 play|test|package|web|server" >&2
    exit 2
    ;;
esac
