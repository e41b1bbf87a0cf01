#!/usr/bin/env bash
# Records the replays the server tests send: make_replays.sh REPLAY_TOOL GAME_DIR KEYS_DIR OUT.
# normal_1..4: the normal game's script under four seeds (four distinct, finished games);
# long: the long game's; unfinished: a game the window closed on.
set -euo pipefail
tool=$1 game=$2 keys=$3 out=$4
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/game"
cd "$work/game"
record() {  # NAME KEYS FRAMES SEED
  rm -f hs.dat hs2.dat
  "$tool" --keys "$keys/$2.keys" --frames "$3" --seed "$4" --record "$out/$1.bxr" > /dev/null
}
for seed in 1 2 3 4; do record "normal_$seed" normal_game 4400 "$seed"; done
record long long_game 3800 5
record unfinished normal_game 1000 3
