#!/usr/bin/env bash
# Sets up a Debian machine for Brumblox, builds it, then plays it or runs the tests.
#   ./build.sh play   install what is missing, build, start the game
#   ./build.sh test   install what is missing, build, run the whole test suite
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev liblz4-dev clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick openbox python3 python3-pil python3-numpy
)

install_missing_packages() {
  local missing=()
  for package in "${packages[@]}"; do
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
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  play)
    install_missing_packages
    build
    cd build/game && exec ../brumblox
    ;;
  test)
    install_missing_packages
    build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
