#!/usr/bin/env bash
# A game played from the build tree keeps its high scores out of build/game, which the replay
# recordings and the browser build copy: ./build.sh play starts it in the directory that
# tools/play_directory.sh makes, where a game that sets a high score writes hs.dat.
#   play_directory_test.sh SOURCE_DIR REPLAY_BINARY GAME_DIR
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR REPLAY_BINARY GAME_DIR" >&2; exit 2; }
source_dir=$1 replay=$2 game_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

mkdir "$work/build"
cp -r "$game_dir" "$work/build/game"
before=$(ls -A "$work/build/game")
play=$("$source_dir/tools/play_directory.sh" "$work/build")
check "the play directory is build/play" [ "$play" = "$work/build/play" ]
for archive in $before; do
  check "$archive is seen in the play directory" cmp -s "$play/$archive" "$work/build/game/$archive"
done
# A game that ends in the ranking with a score that places writes hs.dat.
"$replay" --dir "$play" --set scene=4 --set score=40000 --frames 2 >/dev/null
check "the played game's high scores are in the play directory" [ -s "$play/hs.dat" ]
check "build/game holds only what the build put there" [ "$(ls -A "$work/build/game")" = "$before" ]
check "a second call leaves the play directory as it is" \
  [ "$("$source_dir/tools/play_directory.sh" "$work/build")" = "$play" -a -s "$play/hs.dat" ]
# shellcheck disable=SC2016 # the text as build.sh has it
check "./build.sh play starts the game there" \
  grep -q 'cd "$(tools/play_directory.sh build)" && exec ../brumblox' "$source_dir/build.sh"
[ "$failures" -eq 0 ]
