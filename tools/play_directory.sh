#!/usr/bin/env bash
# Makes BUILD/play the directory a game from the build tree is played in, and prints its path.
# The game keeps its player files (high scores) in its working directory; BUILD/game is what the
# tests and the browser build copy, so play happens beside it, with links to its archives.
#   play_directory.sh BUILD
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
build=$(realpath "$1")
mkdir -p "$build/play"
for asset in "$build"/game/*; do
  ln -sfn "../game/$(basename "$asset")" "$build/play/$(basename "$asset")"
done
echo "$build/play"
