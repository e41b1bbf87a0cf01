#!/usr/bin/env bash
# Plays one normal game in the real window on a virtual display, with real key presses: title,
# briefing, play until crushed (or out of time), result, ranking, back to the title, and quit.
# Checks the exit code, the hs.dat the ranking wrote, and that the picture of every screen is
# not black. With SCORE_DIR the game is expected to keep hs.dat there instead, and to write
# nothing into its working directory (a copy of GAME_DIR).
#   end_to_end_test.sh GAME_BINARY GAME_DIR SHOT_DIR [SCORE_DIR]
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xwd /usr/bin/convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  [ $# -eq 3 ] || [ $# -eq 4 ] || { echo "usage: $0 GAME_BINARY GAME_DIR SHOT_DIR [SCORE_DIR]" >&2; exit 2; }
  exec timeout 360 xvfb-run -a -s "-screen 0 640x480x24" bash "$0" --inside "$@"
fi
shift
game_binary=$(realpath "$1")
game_dir=$(realpath "$2")
shot_dir=$3
mkdir -p "$shot_dir"
shot_dir=$(realpath "$shot_dir")
score_dir=${4:-}
rm -f "$shot_dir"/*.png

work=$(mktemp -d)
errors=$(mktemp)  # the game's stderr, kept out of its working directory
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work" "$errors"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Three scores, little-endian, best first, as the game keeps them.
table_hex() {
  od -An -tx1 -v "$1" | tr -d ' \n'
}
le32() {
  printf '%08x' $(( $1 & 0xFFFFFFFF )) | sed -E 's/(..)(..)(..)(..)/\4\3\2\1/'
}

# An empty hs.dat is damaged: the ranking names it on stderr when it loads, in its first frame,
# and ranks against the defaults. Crushed, the score is 0 and places nowhere, so the file stays;
# out of time, it is the 10000 of the survival bonus, third, and the empty file is kept aside.
cp -r "$game_dir"/. "$work"/
hs_dat=${score_dir:-$work}/hs.dat
: > "$hs_dat"
crushed=""
survived="$(le32 30000)$(le32 10000)$(le32 10000)"

cd "$work"
SDL_AUDIODRIVER=dummy "$game_binary" 2> "$errors" &
game_pid=$!

# The window is mapped with its first picture: wait until it can be seen.
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Brumblox") || fail "no game window appeared"
wid=${wid%%$'\n'*}
xdotool windowfocus --sync "$wid"

# The game reads the keys it finds held once per 25 ms frame: hold each press across a frame
# or two, but shorter than the menus' key-repeat delay.
press() {
  xdotool keydown "$1"
  sleep "${2:-0.07}"
  xdotool keyup "$1"
}

shoot() {
  xwd -id "$wid" -silent | /usr/bin/convert xwd:- "$shot_dir/$1.png"
}

check_not_black() {
  local mean
  mean=$(/usr/bin/convert "$shot_dir/$1.png" -format "%[fx:mean]" info:)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.03) }' || fail "the $1 picture is black (mean $mean)"
  echo "$1: mean brightness $mean"
}

# The mean brightness of the window's picture, 0 (black) to 1.
brightness() {
  xwd -id "$wid" -silent | /usr/bin/convert xwd:- -format "%[fx:mean]" info:
}

# Waits up to $2 seconds until the picture is (nearly) black ("dark": the end of a fade-out,
# a curtain's last frames or the first frames of a fade-in) or shown ("bright").
wait_for() {
  local until=$((SECONDS + $2)) mean
  while [ $SECONDS -lt "$until" ]; do
    mean=$(brightness)
    case $1 in
      dark) awk -v m="$mean" 'BEGIN { exit !(m < 0.02) }' && return 0 ;;
      bright) awk -v m="$mean" 'BEGIN { exit !(m > 0.15) }' && return 0 ;;
    esac
    sleep 0.05
  done
  return 1
}

# Enter on a screen that then fades or curtains to black; pressed again if the first press
# fell between the frames of a stalled game.
enter_until_dark() {
  press Return
  wait_for dark 5 || { press Return; wait_for dark 5; } || fail "Enter on the $1 led nowhere"
}

wait_for bright 10 || fail "the title never faded in"
sleep 1
shoot title
enter_until_dark title            # normal game: 63 frames of fade-out, then the briefing
wait_for bright 5 || fail "the briefing never showed"
sleep 1
shoot briefing
sleep 4                           # the briefing lasts 110 frames
shoot play

# Stand still until a block lands on the character; Enter in play only discards an empty
# stock, and on the result screen it is read once the bonuses are paid. The ranking reads
# hs.dat in its first frame, which tells that the result screen has been left.
deadline=$((SECONDS + 240))
while ! grep -q '^brumblox: hs.dat: damaged' "$errors"; do
  [ $SECONDS -lt $deadline ] || fail "the ranking never came"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during play"
  shoot before_enter
  press Return
  sleep 0.5
done
mv "$shot_dir/before_enter.png" "$shot_dir/result.png"   # the picture just before the Enter
written=$(table_hex "$hs_dat")
if [ "$written" = "$survived" ]; then
  [ -f "$hs_dat.damaged" ] && [ ! -s "$hs_dat.damaged" ] || fail "the damaged hs.dat was not kept"
else
  [ "$written" = "$crushed" ] || fail "hs.dat holds $written, not the score placed third or nothing"
fi
ls -A "$(dirname "$hs_dat")" | grep -Eq '^\.hs\.dat\.brumblox-temp-[A-Za-z0-9]{6}$' &&
  fail "a temporary file was left beside hs.dat"

sleep 2.5                         # the prompt shows from the ranking's 65th frame
shoot ranking
enter_until_dark ranking          # 61 frames of curtain, then the title fades in
wait_for bright 10 || fail "the title did not come back"
press Up                          # from the first entry to quit
press Return

status=0
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit"
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "exit code $status"

if [ -n "$score_dir" ]; then
  [ "$(ls -A "$game_dir")" = "$(ls -A "$work")" ] || fail "the game wrote into its working directory"
fi
for screen in title briefing play result ranking; do
  check_not_black "$screen"
done
echo "passed"
