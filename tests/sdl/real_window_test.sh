#!/bin/bash
# The game in a real X window (Xvfb): it opens a 360 x 360 window named Brumblox, closes with
# exit code 0 when the window is asked to close, and fails with 255 (-1) when there is no display.
# Usage: real_window_test.sh GAME_BINARY GAME_DIRECTORY
set -u
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = "--inside-xvfb" ]; then
    # Runs under xvfb-run: start the game, find its window, check it, close it.
    game=$2
    convert=/usr/bin/convert
    [ -x "$convert" ] || convert=convert
    SDL_AUDIODRIVER=dummy "$game" > game.log 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --name "Brumblox" | head -n 1)
    if [ -z "$window" ]; then
        echo "FAIL: no window named Brumblox appeared"; kill "$pid"; exit 1
    fi
    xdotool getwindowname "$window"
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    if [ "$geometry" != "360x360" ]; then
        echo "FAIL: window is $geometry, not 360x360"; kill "$pid"; exit 1
    fi
    # The program's icon 101, when the build had its picture to embed.
    if [ -f "$here/../../assets/icon/icon101.png" ] && command -v xprop > /dev/null; then
        if ! xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)"; then
            echo "FAIL: the window has no 32 x 32 icon"; kill "$pid"; exit 1
        fi
    fi
    xdotool windowfocus --sync "$window"
    sleep 2  # the title screen fades in over its first 43 frames
    # The window shows the game's picture: far more than a few colours, not a black square.
    xwd -id "$window" -silent | "$convert" xwd:- shot.png
    colours=$("$convert" shot.png -format %k info:)
    if [ "${colours:-0}" -lt 16 ]; then
        echo "FAIL: the window shows only ${colours:-no} colours"; kill "$pid"; exit 1
    fi
    [ -n "${BRUMBLOX_WINDOW_SHOT:-}" ] && cp shot.png "$BRUMBLOX_WINDOW_SHOT"
    python3 "$here/close_window.py" "$window" || { kill "$pid"; exit 1; }
    for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2> /dev/null; then
        echo "FAIL: the game did not end after its window was closed"; kill -9 "$pid"; exit 1
    fi
    wait "$pid"
    status=$?
    cat game.log
    if [ "$status" -ne 0 ]; then echo "FAIL: exit code $status after the close, not 0"; exit 1; fi
    echo "window 360x360 showing $colours colours, closed with exit code 0"
    exit 0
fi

game=$(realpath "$1")
game_dir=$(realpath "$2")
command -v xvfb-run > /dev/null && command -v xdotool > /dev/null || { echo "SKIP: no xvfb-run or xdotool"; exit 77; }
scratch=$(mktemp -d /tmp/brumblox-window-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -r "$game_dir"/. "$scratch"/
cd "$scratch" || exit 1

# No display and no driver named: the kit cannot start.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 30 "$game"
status=$?
if [ "$status" -ne 255 ]; then echo "FAIL: start without a display gave $status, not 255"; exit 1; fi
echo "no display: exit code 255"

env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 640x480x24" \
    bash "$here/real_window_test.sh" --inside-xvfb "$game"
