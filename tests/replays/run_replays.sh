#!/usr/bin/env bash
# Plays every recorded replay of games.txt and prints one digest line for each output: the
# state, the trace and every shot. Each game runs in a fresh copy of the game directory, so the
# high-score files one game writes never reach another.
#   run_replays.sh REPLAY_BINARY GAME_DIR [OUT_DIR]   (OUT_DIR keeps the files; default: none)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 REPLAY_BINARY GAME_DIR [OUT_DIR]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
replay=$(realpath "$1")
game_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${3:-$work/out}
mkdir -p "$out"

while read -r name frames every seed options; do
  case "$name" in ''|'#'*) continue ;; esac
  rm -rf "$work/game" && cp -r "$game_dir" "$work/game"
  mkdir -p "$out/$name"
  args=(--dir "$work/game" --frames "$frames" --seed "$seed"
        --state "$out/$name/state.txt" --trace "$out/$name/trace.txt")
  [ -f "$here/$name.keys" ] && args+=(--keys "$here/$name.keys")
  for ((pass = every; pass <= frames; pass += every)); do
    args+=(--shot "$pass:$out/$name/shot-$(printf %05d "$pass").png")
  done
  # shellcheck disable=SC2086 # the options are words on purpose
  "$replay" "${args[@]}" $options
  (cd "$out" && find "$name" -type f | LC_ALL=C sort | xargs sha256sum)
done <"$here/games.txt"
