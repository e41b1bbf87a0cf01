#!/usr/bin/env bash
# Fails when any recorded replay no longer gives the recorded state, trace or shots, and names
# each output that differs. After a change that alters the game's pictures on purpose (new
# art), record again with
#   tests/replays/run_replays.sh build/brumblox-replay build/game > tests/replays/expected.txt
#   check_replays.sh REPLAY_BINARY GAME_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$here/run_replays.sh" "$1" "$2" >"$actual"
if ! diff <(awk '{ print $2, $1 }' "$here/expected.txt") <(awk '{ print $2, $1 }' "$actual") \
    >/dev/null; then
  echo "recorded replays differ (< recorded, > now):"
  diff <(awk '{ print $2, $1 }' "$here/expected.txt") <(awk '{ print $2, $1 }' "$actual") |
    grep '^[<>]' | head -40
  exit 1
fi
echo "all $(wc -l <"$actual") recorded replay outputs match"
