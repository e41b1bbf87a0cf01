#!/usr/bin/env bash
# The leaderboard page in headless Chromium: a server on a free loopback port over a fresh
# SQLite file is sent a normal, a long and today's daily game, then tests/web/leaderboard_page_test.mjs reads the page.
#   page_test.sh SOURCE_DIR SERVER REPLAY_TOOL GAME_DIR REPLAYS OUT_DIR
set -euo pipefail
source_dir=$1 server=$2 replay=$3 game_dir=$4 replays=$5 out=$6
modules=$source_dir/tests/web/node_modules
[ -d "$modules/puppeteer-core" ] || { echo "page_test.sh: run ./build.sh web first (puppeteer-core)" >&2; exit 1; }
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid"; rm -rf "$work"' EXIT
"$server" --listen 127.0.0.1:0 --db "$work/board.sqlite" --rate 0 > "$work/out" 2> "$work/err" &
pid=$!
for _ in $(seq 100); do grep -q listening "$work/out" && break; sleep 0.1; done
base=$(sed -n 's|.*listening on \(http://[0-9.:]*\)/$|\1|p' "$work/out")
[ -n "$base" ] || { echo "page_test.sh: the server did not start" >&2; cat "$work/err" >&2; exit 1; }
# Today's daily game: the normal game's script under today's seed.
seed=$("$server" --daily-seed)
cp -r "$game_dir" "$work/game"
(cd "$work/game" && "$replay" --keys "$source_dir/tests/replays/normal_game.keys" --frames 4400 \
  --seed "$seed" --record "$work/daily.bxr" > /dev/null)
send() {  # FILE NAME (percent-encoded)
  NODE_PATH=$modules node -e '
    const [file, name, base] = process.argv.slice(1);
    const body = require("fs").readFileSync(file);
    fetch(`${base}/api/v1/games?name=${name}`, {method: "POST", body})
      .then(r => { if (r.status !== 201) { console.error(file, r.status); process.exit(1); } });
  ' "$1" "$2" "$base"
}
send "$replays/normal_1.bxr" "%3Cb%3EBold"
send "$replays/long.bxr" "Longa"
send "$work/daily.bxr" "Daisy"
mkdir -p "$out"
node "$source_dir/tests/web/leaderboard_page_test.mjs" "$base" "$out/leaderboard_page.png"
