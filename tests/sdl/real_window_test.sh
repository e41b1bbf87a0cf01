#!/bin/bash
# The game in a real X window (Xvfb): it opens a 360 x 360 window named Brumblox with its icon,
# shows the title, takes keys from the X keyboard (but not Enter while Alt is down), closes with
# exit code 0 when the window is asked to close, and fails with 255 (-1) without a display.
# Usage: real_window_test.sh GAME_BINARY GAME_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_pictures.sh
. "$here/window_pictures.sh"
# shellcheck source=xvfb_game.sh
. "$here/xvfb_game.sh"

# Holds the keys down for a few frames, then lets them go in reverse order.
hold() {
    for key in "$@"; do xdotool keydown --window "$window" "$key"; sleep 0.05; done
    sleep 0.3
    for ((i = $#; i >= 1; i--)); do xdotool keyup --window "$window" "${!i}"; done
}

inside_xvfb() {
    local game=$1
    SDL_AUDIODRIVER=dummy "$game" > game.log 2>&1 &
    pid=$!
    # The window is mapped with its first picture: wait until it can be seen.
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Brumblox" | head -n 1)
    [ -n "$window" ] || fail "no window named Brumblox appeared"
    xdotool getwindowname "$window"
    local geometry
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = "360x360" ] || fail "window is $geometry, not 360x360"
    # The program's icon 101, when the build had its picture to embed.
    if [ -f "$here/../../assets/icon/icon101.png" ] && command -v xprop > /dev/null; then
        xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no 32 x 32 icon"
    fi
    xdotool windowfocus --sync "$window"
    sleep 2  # the title screen fades in over its first 43 frames

    # The window shows the game's picture: far more than a few colours, not a black square.
    grab title.png
    local colours
    colours=$("$convert" title.png -format %k info:)
    [ "${colours:-0}" -ge 16 ] || fail "the window shows only ${colours:-no} colours"
    [ -n "${BRUMBLOX_WINDOW_SHOT:-}" ] && cp title.png "$BRUMBLOX_WINDOW_SHOT"

    # Alt+Enter is the fullscreen key, so the game must not see Enter and stays on the title
    # (pressed twice, to come back to the window); Enter alone chooses the first entry, and the
    # title fades out to black.
    local half=$((360 * 360 / 2))
    hold alt Return
    sleep 0.5
    hold alt Return
    sleep 2
    grab after_alt_enter.png
    [ "$(pixels_differing title.png after_alt_enter.png)" -lt "$half" ] ||
        fail "Alt+Enter reached the game: the title was left"
    hold Return
    sleep 2
    grab after_enter.png
    [ "$(pixels_differing title.png after_enter.png)" -ge "$half" ] ||
        fail "Enter did not reach the game: the title is still shown"

    python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
    wait_for_exit "the game did not end after its window was closed"
    local status=$?
    cat game.log
    [ "$status" -eq 0 ] || fail "exit code $status after the close, not 0"
    echo "window 360x360 with its icon, $colours colours, keys seen, closed with exit code 0"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
    inside_xvfb "$2"
    exit 0
fi

game=$(realpath "$1")
game_dir=$(realpath "$2")
command -v xvfb-run > /dev/null && command -v xdotool > /dev/null || { echo "SKIP: no xvfb-run or xdotool"; exit 77; }
keep_failures_as real_window_test
scratch=$(mktemp -d /tmp/brumblox-window-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -r "$game_dir"/. "$scratch"/
cd "$scratch" || exit 1

# No display and no driver named: the kit cannot start.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 30 "$game"
status=$?
[ "$status" -eq 255 ] || fail "start without a display gave $status, not 255"
echo "no display: exit code 255"

env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 640x480x24" \
    bash "$here/real_window_test.sh" --inside-xvfb "$game"
