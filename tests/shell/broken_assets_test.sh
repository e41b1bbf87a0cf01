#!/usr/bin/env bash
# The game with broken or misplaced assets: it never hangs on a pipe or a huge file, names every
# asset it cannot load on stderr, and otherwise plays exactly as with its own files; the desktop
# game without a single picture refuses to open its window and exits 1 saying where it looked.
#   broken_assets_test.sh REPLAY_BINARY GAME_BINARY LOOSE_GAME_DIR ARCHIVE_GAME_DIR KEYS_FILE
set -uo pipefail
[ $# -eq 5 ] || { echo "usage: $0 REPLAY_BINARY GAME_BINARY LOOSE_GAME_DIR ARCHIVE_GAME_DIR KEYS_FILE" >&2; exit 2; }
replay=$(realpath "$1")
game=$(realpath "$2")
loose_dir=$(realpath "$3")
archive_dir=$(realpath "$4")
keys=$(realpath "$5")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME DIR: 600 passes of a normal game in DIR; exit status, state, trace and stderr under NAME.
run() {
  timeout 60 "$replay" --dir "$2" --frames 600 --seed 3 --keys "$keys" \
    --state "$work/$1.state" --trace "$work/$1.trace" 2>"$work/$1.err"
  echo $? >"$work/$1.status"
}

# fresh NAME: a copy of the loose game directory to break.
fresh() { cp -r "$loose_dir" "$work/$1"; }

# expect NAME STDERR_LINES...: the run ended normally, said exactly these lines, traced the
# same calls and reached the same state as the good run, but for the handles of the assets.
expect() {
  local name=$1
  shift
  [ "$(cat "$work/$name.status")" = 0 ] || fail "$name: exit status $(cat "$work/$name.status")"
  printf '%s\n' "$@" >"$work/$name.want"
  diff "$work/$name.want" "$work/$name.err" >/dev/null || fail "$name: stderr was: $(cat "$work/$name.err")"
  cmp -s "$work/good.trace" "$work/$name.trace" || fail "$name: the trace changed"
  diff <(grep -v '^\(img\|snd\)' "$work/good.state") <(grep -v '^\(img\|snd\)' "$work/$name.state") >/dev/null ||
    fail "$name: the state changed"
}

fresh good
run good "$work/good"
[ -s "$work/good.err" ] && fail "the game's own files gave: $(cat "$work/good.err")"

fresh pictures
printf 'not a picture at all' >"$work/pictures/graphic/Block3.png"
rm "$work/pictures/graphic/chara3.png" && mkfifo "$work/pictures/graphic/chara3.png"
run pictures "$work/pictures"
expect pictures 'brumblox: cannot load graphic\chara3.png: not a regular file' \
  'brumblox: cannot load graphic\Block3.png: cannot be decoded'

fresh huge
truncate -s 2G "$work/huge/graphic/Field2.png"
run huge "$work/huge"
expect huge 'brumblox: cannot load graphic\Field2.png: too large'

fresh sound
rm "$work/sound/sound/select.wav" && mkfifo "$work/sound/sound/select.wav"
run sound "$work/sound"
expect sound 'brumblox: cannot load sound\select.wav: not a regular file'

fresh song
rm "$work/song/bgm/bgm1.mid" && ln -s bgm1.mid "$work/song/bgm/bgm1.mid"
run song "$work/song"
expect song 'brumblox: cannot load bgm\bgm1.mid: not a regular file'

# The desktop game with no picture to show: from an empty directory, and with a pipe for the
# picture archive.
mkdir "$work/empty" "$work/pipe"
cp "$archive_dir"/*.dfs "$work/pipe/" && rm "$work/pipe/graphic.dfs" && mkfifo "$work/pipe/graphic.dfs"
for name in empty pipe; do
  (cd "$work/$name" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" >/dev/null 2>"$work/$name.err")
  status=$?
  [ "$status" = 1 ] || fail "desktop game in $name: exit status $status, stderr: $(cat "$work/$name.err")"
  grep -qxF 'brumblox: no picture could be loaded, so the game has nothing to show' "$work/$name.err" ||
    fail "desktop game in $name: no refusal on stderr"
  grep -qxF "brumblox: working directory: $work/$name" "$work/$name.err" || fail "desktop game in $name: no directory"
  grep -q "^brumblox: archives tried: .*$work/$name/graphic.dfs$" "$work/$name.err" ||
    fail "desktop game in $name: no archive names"
  grep -qxF "brumblox: loose files tried in: $work/$name/graphic/" "$work/$name.err" ||
    fail "desktop game in $name: no loose folder"
done
grep -qxF "brumblox: cannot load graphic\\Field2.png: not a regular file ($work/pipe/graphic.dfs)" "$work/pipe.err" ||
  fail "desktop game: the pipe for graphic.dfs is not named"

[ "$failures" -eq 0 ] && echo "all broken-asset checks passed"
[ "$failures" -eq 0 ]
