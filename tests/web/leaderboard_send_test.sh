#!/usr/bin/env bash
# The browser build's sending, in headless Chromium, against a brumblox-server on a free loopback
# port that serves build-web/site/; skipped (77) unless ./build.sh web has made the build.
#   leaderboard_send_test.sh SOURCE_DIR SERVER
set -euo pipefail
source_dir=$1 server=$2
# shellcheck source=browser_build.sh
. "$source_dir/tests/web/browser_build.sh" "$source_dir"
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid"; rm -rf "$work"' EXIT
"$server" --listen 127.0.0.1:0 --db "$work/board.sqlite" --web "$site" --rate 0 > "$work/out" 2> "$work/err" &
pid=$!
for _ in $(seq 100); do grep -q listening "$work/out" && break; sleep 0.1; done
base=$(sed -n 's|.*listening on \(http://[0-9.:]*\)/$|\1|p' "$work/out")
[ -n "$base" ] || { echo "the server did not start" >&2; cat "$work/err" >&2; exit 1; }
NODE_PATH=$here/node_modules node "$here/leaderboard_send_test.mjs" "$base" "$(date -u +%F)"
