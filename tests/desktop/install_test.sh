#!/usr/bin/env bash
# Installs the game into a scratch DESTDIR under an unusual prefix, checks the tree, validates the
# menu entry and the metainfo, then starts the installed game from an unrelated directory with its
# own XDG_DATA_HOME and plays it into the ranking: the scores must land in the player's data
# directory and nothing in the working directory.
#   install_test.sh BUILD_DIR SCREENS_TEST_DIR SHOT_DIR
set -euo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR SCREENS_TEST_DIR SHOT_DIR" >&2; exit 2; }
build_dir=$(realpath "$1")
screens_tests=$(realpath "$2")
shot_dir=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/brumblox-test
DESTDIR="$work/root" cmake --install "$build_dir" --prefix "$prefix" >/dev/null
root=$work/root$prefix

app=org.brumblox.Brumblox
expected="games/brumblox
share/applications/$app.desktop
share/brumblox/bgm.dfs
share/brumblox/graphic.dfs
share/brumblox/sound.dfs
share/doc/brumblox/LICENSE
share/doc/brumblox/README.md
share/doc/brumblox/changelog.Debian.gz
share/doc/brumblox/copyright
$(for size in 128 16 256 32 48 64; do echo "share/icons/hicolor/${size}x$size/apps/brumblox.png"; done)
share/man/man6/brumblox.6.gz
share/metainfo/$app.metainfo.xml"
installed=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$installed") || true)"
[ "$(find "$work/root" -mindepth 1 -maxdepth 1)" = "$work/root/opt" ] || fail "files outside the prefix"

desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop entry"
grep -qx "Exec=brumblox --watch-best normal" "$root/share/applications/$app.desktop" ||
  fail "the desktop entry has no action to watch the best game"
appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml" || fail "metainfo"

# First start, from an unrelated directory: the player's directory is made, private, and shows
# the installed archives. SDL turns the TERM into a closed window, so the game ends normally.
data_home="$work/data home"
player_dir=$data_home/brumblox
elsewhere=$work/elsewhere
mkdir "$elsewhere"
(cd "$elsewhere" && XDG_DATA_HOME="$data_home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  exec "$root/games/brumblox") &
game_pid=$!
for _ in $(seq 100); do
  [ -e "$player_dir/bgm.dfs" ] && break
  sleep 0.1
done
sleep 1
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the installed game ended with status $status"
[ "$(stat -c %a "$player_dir")" = 700 ] || fail "the player's directory is not private"
for archive in graphic sound bgm; do
  cmp -s "$player_dir/$archive.dfs" "$root/share/brumblox/$archive.dfs" || fail "$archive.dfs not seen"
done
[ -z "$(ls -A "$elsewhere")" ] || fail "the first start wrote into its working directory"

# A whole game with key presses in a real window: the ranking writes hs.dat to the player.
XDG_DATA_HOME="$data_home" bash "$screens_tests/end_to_end_test.sh" \
  "$root/games/brumblox" "$elsewhere" "$shot_dir" "$player_dir"
[ -f "$player_dir/hs.dat" ] || fail "no hs.dat in the player's directory"
echo "passed"
