#!/usr/bin/env bash
# brumblox-replay as a program: exit statuses of a run, a closed window, bad usage and a game
# directory without a picture (1, as the desktop game), the messages on stderr, and a 360 x 360 PNG of the title screen after 60 passes in the game's own
# working directory.
#   replay_cli_test.sh REPLAY_BINARY GAME_DIR
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 REPLAY_BINARY GAME_DIR" >&2; exit 2; }
replay=$(realpath "$1")
game_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_status STATUS ARGS...: runs the tool and checks its exit status.
expect_status() {
  local want=$1
  shift
  "$replay" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: brumblox-replay $* exited $got, expected $want; stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

expect_status 0 --dir "$game_dir" --frames 0
expect_status 0 --dir "$game_dir" --frames 20 --close-at 3 --state "$work/state.txt"
grep -qx 'passes 3' "$work/state.txt" || { echo "FAIL: a window closed at pass 3 ran $(head -1 "$work/state.txt")"; failures=$((failures + 1)); }
expect_status 2 --frames
grep -q '^brumblox-replay: --frames needs a value' "$work/err" || { echo "FAIL: no message for a missing value"; failures=$((failures + 1)); }
expect_status 2 --bogus 1
expect_status 2 --dir "$work/missing"
expect_status 2 --set 'cellKind[100]=5'

# Nothing to show: refused like the desktop game, with the places the pictures were looked for.
mkdir "$work/empty"
expect_status 1 --dir "$work/empty" --frames 5
grep -qxF 'brumblox: no picture could be loaded, so the game has nothing to show' "$work/err" ||
  { echo "FAIL: no refusal for a directory without pictures; stderr: $(cat "$work/err")"; failures=$((failures + 1)); }

expect_status 0 --dir "$game_dir" --frames 60 --shot "60:$work/title.png"
# the PNG's width and height, big-endian at bytes 16..23 of its header chunk
size=$(od -An -tu1 -j16 -N8 "$work/title.png" 2>&1 | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
[ "$size" = 360x360 ] || { echo "FAIL: title shot is $size"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all replay command-line checks passed"
exit $((failures > 0))
