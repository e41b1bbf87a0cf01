#!/usr/bin/env bash
# brumblox-replay --record and --verify as a program: a headless game recorded to a file and
# verified (one line, exit 0), the same file damaged (exit 2), a game the run cut short
# (refused as unfinished), a run that chose no game (nothing recorded, exit 1), a run kept as
# the desktop game keeps its games; the game directory's high-score files are left as they were.
#   replay_verify_cli_test.sh REPLAY_BINARY GAME_DIR KEYS
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: $0 REPLAY_BINARY GAME_DIR KEYS" >&2; exit 2; }
replay=$(realpath "$1")
keys=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$2" "$work/game"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The key script, then Enter tapped until the result and the ranking are left.
cp "$keys" "$work/to_the_end.keys"
for ((pass = 6500; pass < 9000; pass += 100)); do
  echo "$pass-$((pass + 5)) enter" >>"$work/to_the_end.keys"
done

"$replay" --dir "$work/game" --seed 3 --frames 9000 --keys "$work/to_the_end.keys" \
  --record "$work/game.bxr" || fail "recording exited $?"
[ -f "$work/game.bxr" ] || fail "no replay written"
[ "$(stat -c %s "$work/game.bxr")" -lt 4096 ] || fail "a normal game takes $(stat -c %s "$work/game.bxr") bytes"
sum_before=$(cd "$work/game" && cat hs*.dat 2>/dev/null | sha256sum)

line=$("$replay" --dir "$work/game" --verify "$work/game.bxr")
status=$?
[ "$status" -eq 0 ] || fail "verifying exited $status: $line"
[[ "$line" =~ ^verified\ normal\ [0-9]+$ ]] || fail "verifying printed '$line'"
[ "$(cd "$work/game" && cat hs*.dat 2>/dev/null | sha256sum)" = "$sum_before" ] ||
  fail "verifying changed the high-score files"

cp "$work/game.bxr" "$work/damaged.bxr"
printf '\x55' | dd of="$work/damaged.bxr" bs=1 seek=100 conv=notrunc status=none
line=$("$replay" --dir "$work/game" --verify "$work/damaged.bxr")
status=$?
[ "$status" -eq 2 ] || fail "a damaged file exited $status"
[ "$line" = "refused: the file is damaged (checksum mismatch)" ] || fail "a damaged file printed '$line'"

"$replay" --dir "$work/game" --seed 3 --frames 400 --keys "$keys" --record "$work/cut.bxr" ||
  fail "recording a cut-short game exited $?"
line=$("$replay" --dir "$work/game" --verify "$work/cut.bxr")
status=$?
[ "$status" -eq 2 ] || fail "an unfinished game exited $status"
[ "$line" = "refused: the game was not finished (the window was closed)" ] ||
  fail "an unfinished game printed '$line'"

"$replay" --dir "$work/game" --frames 30 --record "$work/none.bxr" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a run without a game exited $status"
[ -e "$work/none.bxr" ] && fail "a run without a game wrote a replay"
grep -q 'no game was chosen' "$work/err" || fail "no message for a run without a game"

line=$("$replay" --dir "$work/game" --verify "$work/missing.bxr")
[ "$?" -eq 2 ] && [[ "$line" == refused:* ]] || fail "a missing file printed '$line'"

# --keep: the run's game kept in replays/ of the game directory, as the desktop game keeps it.
cp -r "$2" "$work/kept"
"$replay" --dir "$work/kept" --seed 3 --frames 9000 --keys "$work/to_the_end.keys" --keep ||
  fail "keeping exited $?"
# (the Enter taps after the ranking start further games: each finished one verifies)
finished=0
for kept in "$work"/kept/replays/*.bxr; do
  [[ "$kept" == *_unfinished* ]] && continue
  finished=$((finished + 1))
  line=$("$replay" --dir "$work/game" --verify "$kept")
  [[ "$line" =~ ^verified\ normal\ [0-9]+$ ]] || fail "the kept game $kept printed '$line'"
done
[ "$finished" -ge 1 ] || fail "keeping left no finished game"

[ "$failures" -eq 0 ] || exit 1
echo "all record and verify checks passed"
