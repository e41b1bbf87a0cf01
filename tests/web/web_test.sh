#!/usr/bin/env bash
# Runs the browser checks against build-web/site/ when the browser build was made (./build.sh
# web); without it the test is skipped (exit 77). The title pass's reference picture comes from
# the headless kit, the replay the page watches from the desktop tool, which also verifies the
# replay the page gives for download.
#   web_test.sh SOURCE_DIR REPLAY_BINARY GAME_DIR
set -euo pipefail
source_dir=$1 replay=$2 game_dir=$3
# shellcheck source=browser_build.sh
. "$source_dir/tests/web/browser_build.sh" "$source_dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir" "$work/game"
title_pass=60
"$replay" --dir "$work/game" --seed 1 --frames $title_pass --shot "$title_pass:$work/title.png"
# The recorded long test game, played in a copy of its own (its ranking writes hs2.dat there).
mkdir "$work/served"
cp -r "$game_dir" "$work/record"
"$replay" --dir "$work/record" --seed 5 --frames 3800 --keys "$source_dir/tests/replays/long_game.keys" \
  --record "$work/served/long_game.bxr"
node "$here/web_test.mjs" "$site" "$work/title.png" $title_pass "$work/served" "$replay" "$work/game"
