#!/usr/bin/env bash
# Plays one normal game in the real window on a virtual display, with real key presses: title,
# briefing, play until crushed (or out of time), result, ranking, back to the title, and quit.
# Checks the exit code, the hs.dat the ranking wrote, and that the picture of every screen is
# not black. With SCORE_DIR the game is expected to keep hs.dat there instead, and to write
# nothing into its working directory (a copy of GAME_DIR). A failing run keeps the game's stderr,
# the last picture and the screen in end_to_end_test.failed/ of ctest's working directory.
#   end_to_end_test.sh GAME_BINARY GAME_DIR SHOT_DIR [SCORE_DIR]
set -euo pipefail
# shellcheck source=../sdl/keep_failure.sh
. "$(dirname "$0")/../sdl/keep_failure.sh"
# shellcheck source=../sdl/window_pictures.sh
. "$(dirname "$0")/../sdl/window_pictures.sh"

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xwd /usr/bin/convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  [ $# -eq 3 ] || [ $# -eq 4 ] || { echo "usage: $0 GAME_BINARY GAME_DIR SHOT_DIR [SCORE_DIR]" >&2; exit 2; }
  keep_failures_as end_to_end_test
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
look=$(mktemp --suffix=.png)  # the latest look at the window
half=$((360 * 360 / 2))
game_pid=
failure=""
cleanup() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    cp "$errors" "$shot_dir/game.log"
    (cd "$shot_dir" && keep_failure "$status" "${failure:-exit status $status}") || true
  fi
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work" "$errors" "$look" "$look".*.png
}
trap cleanup EXIT

fail() {
  failure=$*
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

# A tap: the key goes down and up in one xdotool call, and the kit latches the press for the
# next frame. A press held between two calls could last seconds on a loaded machine, long
# enough for the menu to repeat the key and move the cursor on by several entries.
press() {
  xdotool keydown "$1" keyup "$1"
}

window=$wid
shoot() { grab "$shot_dir/$1.png"; }

check_not_black() {
  local mean
  mean=$("$convert" "$shot_dir/$1.png" -format "%[fx:mean]" info:)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.03) }' || fail "the $1 picture is black (mean $mean)"
  echo "$1: mean brightness $mean"
}

# On a loaded machine one look at the window (xwd, convert) can take seconds, longer than the
# few black frames between two screens, so the test waits only for states that last once
# reached: a screen settled, a screen left, a screen back.

# Waits up to $2 seconds until the window shows a screen that has settled, not black and not
# fading: two looks in a row differ in fewer than half the pixels (only its small animations).
wait_until_settled() {
  local until=$((SECONDS + $1)) mean
  grab "$look"
  while [ $SECONDS -lt "$until" ]; do
    cp "$look" "$look.before.png"
    grab "$look"
    mean=$("$convert" "$look" -format "%[fx:mean]" info:)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.15) }' &&
      [ "$(pixels_differing "$look.before.png" "$look")" -lt "$half" ] && return 0
  done
  return 1
}

# Waits up to $3 seconds until the window has "left" the screen shot as $2 (more than half the
# pixels differ: a fade or curtain has begun) or is "back" on it (fewer than half differ).
wait_until() {
  local until=$((SECONDS + $3)) differing
  while [ $SECONDS -lt "$until" ]; do
    grab "$look"
    differing=$(pixels_differing "$shot_dir/$2.png" "$look")
    case $1 in
      left) [ "$differing" -gt "$half" ] && return 0 ;;
      back) [ "$differing" -lt "$half" ] && return 0 ;;
    esac
  done
  return 1
}

# Waits up to 20 s until the title's cursor stands by Quit: the area left of QUIT, bare city on
# the first title (the cursor by Normal game), then differs from it.
wait_for_cursor_by_quit() {
  local until=$((SECONDS + 20))
  "$convert" "$shot_dir/title.png" -crop 30x24+100+286 +repage "$look.quit_bare.png"
  while [ $SECONDS -lt "$until" ]; do
    grab "$look"
    "$convert" "$look" -crop 30x24+100+286 +repage "$look.quit_now.png"
    [ "$(pixels_differing "$look.quit_bare.png" "$look.quit_now.png")" -gt 100 ] && return 0
  done
  return 1
}

# Enter on a settled screen that then fades or curtains away; pressed again while the screen
# stays, as a screen may take Enter only from some frame on.
enter_until_left() {
  for _ in 1 2 3 4; do
    press Return
    wait_until left "$1" 15 && return 0
  done
  fail "Enter on the $1 led nowhere"
}

wait_until_settled 60 || fail "the title never faded in"
shoot title
enter_until_left title            # normal game: 63 frames of fade-out, then the briefing
wait_until_settled 60 || fail "the briefing never showed"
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

wait_until_settled 60 || fail "the ranking never settled"
shoot ranking
enter_until_left ranking          # from its 65th frame: 61 frames of curtain, then the title
wait_until back title 60 || fail "the title did not come back"
for _ in 1 2 3; do                # Up from the first entry to Quit, again if it was not seen
  press Up
  wait_for_cursor_by_quit && break
done
wait_for_cursor_by_quit || fail "the cursor did not move to Quit"
press Return

status=0
for _ in $(seq 300); do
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
